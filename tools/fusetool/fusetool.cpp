// fusetool [--scale N] RUNTIME SCRIPT OUTPUT [FILE|FOLDER]...
// fusetool [--scale N] --portable RUNTIME SCRIPT OUTDIR [FILE|FOLDER]...
// Writes a stand-alone executable: the runtime byte for byte, the named game
// files (bound_store.h), the script (ended by a line feed; with --scale, then
// the line that stores the window scale), "vexobind" and the script's start
// offset; or a folder that holds such an executable and the libraries it
// needs (portable.h).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "binding.h"
#include "game_files.h"
#include "host/scale_setting.h"
#include "portable.h"
#include "vexo/bound_script.h"

namespace {

using fusetool::fail;

constexpr const char* usageLine = "Usage: fusetool RUNTIME SCRIPT OUTPUT [FILE|FOLDER]...";

void printHelp() {
    std::printf("%s\n", usageLine);
    std::printf("       fusetool --portable RUNTIME SCRIPT OUTDIR [FILE|FOLDER]...\n"
                "Writes OUTPUT, a stand-alone program: a copy of the vexo runtime RUNTIME\n"
                "that runs the Lua script SCRIPT, stored inside it as plain text.\n"
                "Each FILE or FOLDER, named relative to the script's folder as the script\n"
                "names it, is stored inside too; the game reads it wherever it is started.\n"
                "With --portable, writes the folder OUTDIR instead: the program, named after\n"
                "the script, with the shared libraries a desktop Linux lacks, a README, and\n"
                "OUTDIR.tar.gz beside it; it runs without installing anything.\n"
                "With --scale N, also stores a window scale (1 to 8, or auto), used when\n"
                "VEXO_SCALE is not set.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("fusetool %s\n", VEXO_VERSION);
        return 0;
    }
    std::string scale;
    if (argc > 2 && std::strcmp(argv[1], "--scale") == 0) {
        scale = argv[2];
        if (!vexo::host::scaleSettingFrom(scale)) {
            std::printf("fusetool: --scale takes a whole number from 1 to 8, or auto\n");
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    const bool portable = argc > 1 && std::strcmp(argv[1], "--portable") == 0;
    const int first = portable ? 2 : 1;
    if (argc < first + 3) {
        std::printf("%s\n", usageLine);
        return 2;
    }
    const std::string runtimePath = argv[first], scriptPath = argv[first + 1], outputPath = argv[first + 2];
    const std::vector<std::string> storedNames(argv + first + 3, argv + argc);

    std::string runtime = fusetool::readWholeFile(runtimePath, "runtime");
    std::string script = fusetool::readWholeFile(scriptPath, "script");
    if (runtime.empty()) fail("the runtime " + runtimePath + " is empty");
    if (!scale.empty()) {
        if (!script.empty() && script.back() != '\n') script += '\n';
        script += vexo::scaleLine(scale);
    }
    const std::vector<vexo::FileToStore> files = fusetool::gameFiles(fusetool::folderOf(scriptPath), storedNames);
    if (portable) {
        fusetool::writePortableFolder(runtimePath, scriptPath, std::move(script), files, outputPath);
        return 0;
    }
    fusetool::writeExecutable(outputPath, fusetool::boundImage(std::move(runtime), std::move(script), files));
    if (files.empty()) std::printf("Built %s\n", outputPath.c_str());
    else std::printf("Built %s with %zu stored file%s\n", outputPath.c_str(), files.size(), files.size() == 1 ? "" : "s");
    return 0;
}
