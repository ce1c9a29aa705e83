/*
 * Locates the example scripts on disk, describes each from the files around it and copies a chosen
 * one out. The directory from FindExamplesDir goes to ListExamples, whose entries carry absolute
 * script paths, so CopyExample needs just an entry and a destination. Nothing is kept between
 * calls; each reads the disk afresh. Nothing found shows as an empty string or list, while
 * CopyExample also fills in an error text.
 */
#include "ExampleGallery.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Reads just the first line: "-- Bat and ball" gives "Bat and ball". A script that cannot be
// opened or starts with anything else has an empty summary.
QString summaryOf(const QString& script) {
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString first = QString::fromUtf8(file.readLine()).trimmed();
    return first.startsWith(QStringLiteral("--")) ? first.mid(2).trimmed() : QString();
}

// The copy belongs to the user: writable whatever the installed file's mode.
bool copyFile(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite, so a file already at the target counts as a failure.
    if (!QFile::copy(from, to)) return false;
    return QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
}

bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The path below the source folder is kept: from/img/a.png lands in to/img/a.png.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !copyFile(source, target)) return false;
    }
    return true;
}

}  // namespace

QString FindExamplesDir(const QString& ideDir) {
    for (const QString& relative : {QStringLiteral("../../share/doc/vexo/examples"), QStringLiteral("examples"),
                                    QStringLiteral("../../examples")}) {
        // The parts are joined as plain text, hence the trailing "/" ideDir must have:
        // "/usr/lib/vexo/" leads to "/usr/share/doc/vexo/examples".
        const QString dir = QDir::cleanPath(ideDir + relative);
        // A folder without a script counts as absent, so the search moves on to the next
        // candidate.
        if (!QDir(dir).entryList({QStringLiteral("*.lua")}, QDir::Files).isEmpty()) return dir + QLatin1Char('/');
    }
    return QString();
}

QList<TExample> ListExamples(const QString& dir) {
    QList<TExample> examples;
    const QString docs = QDir::cleanPath(dir + QStringLiteral("../docs")) + QLatin1Char('/');
    for (const QFileInfo& file : QDir(dir).entryInfoList({QStringLiteral("*.lua")}, QDir::Files, QDir::Name)) {
        TExample e;
        e.name = file.completeBaseName();
        e.script = file.absoluteFilePath();
        // The gallery's pictures; the demo's is the one at the top of the documents.
        for (const QString& picture : {docs + QStringLiteral("examples/") + e.name + QStringLiteral(".png"),
                                       docs + e.name + QStringLiteral(".png")}) {
            // The first picture that exists wins; the later candidate is then ignored.
            if (e.picture.isEmpty() && QFileInfo::exists(picture)) e.picture = picture;
        }
        e.summary = summaryOf(e.script);
        examples.append(e);
    }
    return examples;
}

QString CopyExample(const TExample& example, const QString& parent, QString& error) {
    QString folder = QDir(parent).filePath(example.name);
    // With paddle and paddle-2 taken, the loop stops at paddle-3. A plain file of that name also
    // counts as taken.
    for (int n = 2; QFileInfo::exists(folder); ++n) folder = QDir(parent).filePath(example.name + QStringLiteral("-%1").arg(n));
    const QString script = folder + QLatin1Char('/') + QFileInfo(example.script).fileName();
    const QString assets = QFileInfo(example.script).absolutePath() + QStringLiteral("/assets");
    // The folder must exist before the script goes into it. A missing assets folder is no error.
    if (!QDir().mkpath(folder) || !copyFile(example.script, script) ||
        (QFileInfo(assets).isDir() && !copyFolder(assets, folder + QStringLiteral("/assets")))) {
        error = QStringLiteral("Unable to copy the example into \"%1\"").arg(folder);
        return QString();
    }
    return script;
}
