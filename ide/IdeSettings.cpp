/*
 * Finds the configuration directory and reads and writes the IDE's small text files. Directory and
 * file name are joined as plain strings, so homeDir and configDir must already end in a slash, as
 * the result of ConfigDirFor does. Both writers use QSaveFile, which puts the new contents in
 * place on commit. ColourFields supplies the pointers for the colour functions, so its array order
 * is the order in the file.
 */
#include "IdeSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>

QString ConfigDirFor(const QString& exePath, const QString& homeDir) {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) {
        base = homeDir + QStringLiteral(".config/");
    } else if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    // Only the last suffix is cut: /opt/tool.v2.bin gives tool.v2/ as the directory name.
    return base + QFileInfo(exePath).completeBaseName() + QLatin1Char('/');
}

TReadResult ReadRememberedFile(const QString& configDir, QString& currentFile) {
    QFile file(configDir + RememberedFileName);
    if (!file.exists()) return TReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) return TReadResult::Failed;
    QByteArray line = file.readLine();
    if (file.error() != QFileDevice::NoError) return TReadResult::Failed;
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    currentFile = QString::fromUtf8(line);
    return TReadResult::Read;
}

bool WriteRememberedFile(const QString& configDir, const QString& currentFile) {
    QDir dir(configDir);
    if (!dir.exists() && !QDir().mkdir(configDir)) return false;
    QSaveFile file(configDir + RememberedFileName);
    // Where no temporary file can be made beside the target, this writes into the target directly,
    // and a failed write can then damage the old contents.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failed write needs no test here, because commit then returns false.
    file.write(currentFile.toUtf8() + '\n');
    return file.commit();
}

std::optional<QStringList> ReadKeywordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    QStringList words;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        words.append(QString::fromUtf8(line));
    }
    // split leaves an empty piece after a final line feed, so a, LF, b, LF gives three pieces and
    // the last is dropped. An empty file gives one piece and ends with no words.
    if (bytes.endsWith('\n') || bytes.isEmpty()) words.removeLast();
    return words;
}

std::array<TColor*, 6> ColourFields(TIdeState& state) {
    return {&state.colorBackground, &state.colorKeywords, &state.colorComments,
            &state.colorNumbers, &state.colorStrings, &state.colorText};
}

namespace {

bool isGap(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A decimal integer with optional sign in the signed 32-bit range.
std::optional<TColor> parseInteger(const QByteArray& token) {
    if (token.isEmpty()) return std::nullopt;
    int i = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    if (i == token.size()) return std::nullopt;
    for (int k = i; k < token.size(); ++k) {
        if (token[k] < '0' || token[k] > '9') return std::nullopt;
    }
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long long value = std::strtoll(token.constData(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<TColor>(value);
}

}  // namespace

bool ReadColourFile(const QString& path, const std::array<TColor*, 6>& targets) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    qsizetype pos = 0;
    for (TColor* target : targets) {
        while (pos < bytes.size() && isGap(bytes[pos])) ++pos;
        // A file with two numbers sets the remaining four targets to 0 and still succeeds.
        if (pos == bytes.size()) {
            *target = 0;
            continue;
        }
        const qsizetype start = pos;
        while (pos < bytes.size() && !isGap(bytes[pos])) ++pos;
        const auto value = parseInteger(bytes.mid(start, pos - start));
        if (!value) return false;
        *target = *value;
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;  // rest of the line
    }
    return true;
}

bool WriteColourFile(const QString& path, const std::array<TColor*, 6>& values) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const TColor* value : values) file.write(QByteArray::number(*value) + '\n');
    return file.commit();
}
