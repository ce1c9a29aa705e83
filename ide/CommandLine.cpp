/*
 * Checks whether the first argument asks for help and supplies the usage text; later arguments are
 * not looked at, so "game.lua --help" is no request.
 */
#include "CommandLine.h"

bool WantsUsage(const QStringList& arguments) {
    return !arguments.isEmpty() &&
           (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"));
}

QString IdeUsage() {
    return QStringLiteral(
        "Usage: vexo-ide [FILE]\n"
        "Opens FILE, a VEXO script, in the VEXO editor; a relative path is taken\n"
        "from the current directory. Without FILE the script edited last is opened.\n"
        "  -h, --help  show this text and exit\n");
}
