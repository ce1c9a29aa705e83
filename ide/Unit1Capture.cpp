// Project -> Record GIF: the script runs as with Execute Script, filmed by
// the runtime (VEXO_CAPTURE) into SCRIPT.gif beside it, and the output pane
// says where the film went.

#include <QFile>
#include <QFileInfo>

#include "Unit1.h"

void TForm1::RecordGif() {
    if (ProgramRunning() || IdeState.currentFile.isEmpty()) return;
    const QFileInfo script(IdeState.currentFile);
    filmFile = script.absolutePath() + QLatin1Char('/') + script.completeBaseName() + QStringLiteral(".gif");
    QFile::remove(filmFile);  // the film says afterwards whether this run made one
    RunScript();
    if (ProgramRunning()) {
        AppendToPane(QStringLiteral("Filming into %1 (600 frames at most) ...\n").arg(filmFile));
    } else {
        filmFile.clear();
    }
}

void TForm1::ReportFilm() {
    if (filmFile.isEmpty()) return;
    AppendToPane(QFileInfo(filmFile).size() > 0 ? QStringLiteral("The film is in %1\n").arg(filmFile)
                                                : QStringLiteral("No film was made: the script showed no frame.\n"));
    filmFile.clear();
}
