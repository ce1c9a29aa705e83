#pragma once
// The script highlighter `SynVEXO`: keywords from a list of upper-case words
// (a word of the text is raised to capitals before it is looked up), numbers,
// and Lua's comments and strings. It also sets the fold levels of Lua blocks.

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QSet>
#include <QStringList>

class TVexoLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum TStyle { Default = 0, Keyword = 1, Comment = 2, Number = 3, String = 4 };

    explicit TVexoLexer(QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    const char* wordCharacters() const override;
    // Completion continues after a dot: "string." offers "format".
    QStringList autoCompletionWordSeparators() const override;
    void styleText(int start, int end) override;

    // Replaces the whole keyword list; the list is kept sorted without duplicates.
    void setKeywords(const QStringList& words);
    QStringList keywords() const { return keywordList; }
    bool isKeyword(const QByteArray& word) const;

    // The built-in list, used when keywords.txt is missing: the original 145
    // words (resources/builtin-keywords.txt, embedded); the shipped file names more.
    static QStringList builtInKeywords();

private:
    QStringList keywordList;
    QSet<QByteArray> keywordSet;
};
