#pragma once
// The IDE's small files: the remembered script ("vexo.conf"), the keyword
// list (keywords.txt) and colour settings files of six decimal lines.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "IdeState.h"

inline const QString RememberedFileName = QStringLiteral("vexo.conf");
inline const QString KeywordFileName = QStringLiteral("keywords.txt");

// $XDG_CONFIG_HOME/ (or homeDir + ".config/") + program name + "/".
QString ConfigDirFor(const QString& exePath, const QString& homeDir);

enum class TReadResult { Missing, Read, Failed };

// Reads the first line of "vexo.conf" in configDir into currentFile.
TReadResult ReadRememberedFile(const QString& configDir, QString& currentFile);
// Creates configDir (one level) when needed and writes currentFile as its one line.
bool WriteRememberedFile(const QString& configDir, const QString& currentFile);

// The lines of a keyword file; nothing when unreadable.
std::optional<QStringList> ReadKeywordFile(const QString& path);

// The six colours in file order: background, keywords, comments, numbers, strings, text.
std::array<TColor*, 6> ColourFields(TIdeState& state);

// Reads up to six integers into the targets, storing each at once. A value
// missing at the end of the file becomes 0. Returns false when the file cannot
// be read or holds no valid integer where one is expected; earlier values stay.
bool ReadColourFile(const QString& path, const std::array<TColor*, 6>& targets);
bool WriteColourFile(const QString& path, const std::array<TColor*, 6>& values);
