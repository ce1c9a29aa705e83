// Script files on disk: encoding detection and line ends, without an editor.

#include <QtTest>

#include "ScriptEncoding.h"

// Checks DecodeScript and EncodeScript on byte arrays alone, so no editor or file is needed. Each
// _data slot fills a table, and the slot of the same name runs once per row. The latin1 flag links
// the two directions: decoding reports it, and encoding takes it to write the same bytes back.
class IdeEncoding : public QObject {
    Q_OBJECT

private slots:
    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latin1");
        QTest::newRow("utf-8") << QByteArray("s = 'caf\xc3\xa9'\n") << QStringLiteral("s = 'caf\u00e9'") << false;
        QTest::newRow("latin-1") << QByteArray("s = 'caf\xe9'\n") << QStringLiteral("s = 'caf\u00e9'") << true;
        // The byte c3 opens a two-byte UTF-8 sequence that never ends, so the whole input counts
        // as Latin-1 and the byte becomes U+00C3.
        QTest::newRow("cut utf-8 sequence") << QByteArray("x\xc3") << QStringLiteral("x\u00c3") << true;
        QTest::newRow("cr lf and cr") << QByteArray("a\r\nb\rc\n") << QStringLiteral("a\nb\nc") << false;
        QTest::newRow("no last line end") << QByteArray("a\nb") << QStringLiteral("a\nb") << false;
        QTest::newRow("empty lines kept") << QByteArray("\n\nx\n") << QStringLiteral("\n\nx") << false;
        QTest::newRow("empty") << QByteArray() << QString() << false;
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, latin1);
        const TDecodedScript script = DecodeScript(bytes);
        QCOMPARE(script.text, text);
        QCOMPARE(script.latin1, latin1);
    }

    void encode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latin1");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8") << QStringLiteral("caf\u00e9") << false << QByteArray("caf\xc3\xa9\n");
        QTest::newRow("latin-1 kept") << QStringLiteral("caf\u00e9") << true << QByteArray("caf\xe9\n");
        // The euro sign has no Latin-1 byte, so the flag gives way and the whole text becomes
        // UTF-8: the e acute is c3 a9 here, not e9.
        QTest::newRow("latin-1 that no longer fits") << QStringLiteral("\u20ac \u00e9") << true
                                                     << QByteArray("\xe2\x82\xac \xc3\xa9\n");
        QTest::newRow("cr before lf dropped") << QStringLiteral("a\r\nb") << false << QByteArray("a\nb\n");
        // The text "a\n" is two lines, the second empty, and each gets its line end.
        QTest::newRow("last empty line") << QStringLiteral("a\n") << false << QByteArray("a\n\n");
        QTest::newRow("empty text") << QString() << false << QByteArray();
    }
    void encode() {
        QFETCH(QString, text);
        QFETCH(bool, latin1);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeScript(text, latin1), bytes);
    }
};

QTEST_APPLESS_MAIN(IdeEncoding)
#include "ide_encoding.moc"
