#pragma once
// The example games the IDE offers under File -> Examples: where they are
// (installed, or in the source tree beside a build), each with its picture
// and first comment line, and the copy of one, with its assets, into a
// folder of the user's, ready to run and change.

#include <QList>
#include <QString>

struct TExample {
    QString name;     // "paddle"
    QString script;   // full path of paddle.lua
    QString picture;  // full path of its picture, "" when there is none
    QString summary;  // the script's first comment line
};

// The examples folder (with a trailing "/") for an IDE in ideDir (with a
// trailing "/"): installed as share/doc/vexo/examples beside lib/vexo,
// beside the IDE, or two levels up (a build folder's bin/ inside the source
// tree); "" when there is none.
QString FindExamplesDir(const QString& ideDir);

// The examples in dir, by name; their pictures from ../docs/examples/NAME.png
// (or ../docs/NAME.png, where the demo's is).
QList<TExample> ListExamples(const QString& dir);

// Copies the example and the assets folder beside it into a new folder
// named after it in parent (paddle, else paddle-2, ...). Returns the copied
// script's path, or "" with error set.
QString CopyExample(const TExample& example, const QString& parent, QString& error);
