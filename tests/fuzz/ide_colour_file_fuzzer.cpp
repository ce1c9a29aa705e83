// The IDE's colour-file reader on any file contents, written to one
// temporary file per process; what it reads survives a write and a read.
#include <QString>
#include <QTemporaryFile>

#include <array>
#include <cstddef>
#include <cstdint>

#include "IdeSettings.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryFile file;
    static const bool opened = file.open();
    FUZZ_REQUIRE(opened);
    FUZZ_REQUIRE(file.resize(0) && file.seek(0));
    FUZZ_REQUIRE(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
    FUZZ_REQUIRE(file.flush());

    std::array<TColor, 6> colours{};
    std::array<TColor*, 6> targets;
    for (std::size_t i = 0; i < colours.size(); ++i) targets[i] = &colours[i];
    if (!ReadColourFile(file.fileName(), targets)) return 0;

    // What was read is written and read back unchanged.
    static const QString copy = file.fileName() + QStringLiteral(".copy");
    FUZZ_REQUIRE(WriteColourFile(copy, targets));
    std::array<TColor, 6> again{};
    std::array<TColor*, 6> againTargets;
    for (std::size_t i = 0; i < again.size(); ++i) againTargets[i] = &again[i];
    FUZZ_REQUIRE(ReadColourFile(copy, againTargets));
    FUZZ_REQUIRE(again == colours);
    return 0;
}
