#pragma once
// The IDE's command line: `vexo-ide [FILE]`, or `vexo-ide --help`.

#include <QString>
#include <QStringList>

// True when the arguments (without the program) ask for the usage: "--help" or "-h" first.
bool WantsUsage(const QStringList& arguments);

// The usage text, ended by a line feed.
QString IdeUsage();
