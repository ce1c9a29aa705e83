/*
 * Looks through a runtime's ELF section headers for a symbol table and, if there is one, runs
 * strip to make a smaller copy.
 */
#include "StrippedRuntime.h"

#include <elf.h>

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "ToolProcess.h"

// A file that cannot be read or is not 64-bit ELF gives false, so RuntimeToBind returns it
// untouched.
bool HasSymbolTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    Elf64_Ehdr header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr))
        return false;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        // Headers are 64 bytes each: with e_shoff 1000, section 2 is read at 1128.
        if (!file.seek(static_cast<qint64>(header.e_shoff + i * sizeof section)) ||
            file.read(reinterpret_cast<char*>(&section), sizeof section) != sizeof section)
            return false;
        if (section.sh_type == SHT_SYMTAB) return true;
    }
    return false;
}

QString RuntimeToBind(const QString& runtime, const QString& folder) {
    if (!HasSymbolTable(runtime)) return runtime;
    const QString stripped = folder + QStringLiteral("/vexo");
    const TToolRun run = RunAndWait(QStringLiteral("strip -o \"%1\" \"%2\"").arg(stripped, runtime));
    // The copy counts only if strip started, returned 0 and left a file.
    if (!run.started || run.exitCode != 0 || !QFileInfo(stripped).isFile()) return runtime;
    return stripped;
}
