// The IDE's command-line splitter and the reader of a started program's
// output, on any bytes taken as UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "ToolProcess.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString commandLine = QString::fromUtf8(bytes);

    qsizetype wordChars = 0;
    for (const QString& word : SplitCommandLine(commandLine)) wordChars += word.size();
    FUZZ_REQUIRE(wordChars <= commandLine.size());

    const QString lines = CollectLines(bytes);
    FUZZ_REQUIRE(lines.isEmpty() || lines.endsWith(QLatin1Char('\n')));
    FUZZ_REQUIRE(!lines.contains(QLatin1Char('\r')));
    return 0;
}
