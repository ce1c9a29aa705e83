/*
 * Builds the portable folder under a temporary name beside its destination and renames it into
 * place once it is complete, so a failed run does not leave a half-made folder under the wanted
 * name. The bound game goes in first, then the libraries with their licence files, then the
 * readme; the archive is packed from the renamed folder. While the work lasts, the temporary path
 * stands in a variable that an exit handler reads.
 */
#include "portable.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "binding.h"
#include "game_files.h"
#include "shared_libraries.h"
#include "tool_run.h"

namespace fusetool {

namespace {

namespace fs = std::filesystem;

// The folder being made, removed when fusetool ends before it is finished.
std::string unfinished;

// Runs as an exit handler, where an exception would end the process abruptly, hence the overload
// that reports through an error code.
void removeUnfinished() {
    std::error_code ignored;
    if (!unfinished.empty()) fs::remove_all(unfinished, ignored);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) found.push_back(line);
    return found;
}

// patchelf prints one soname a line. librariesToCarry calls this for each library it carries, so
// the walk follows direct needs step by step.
std::vector<std::string> neededOf(const std::string& file) {
    return lines(requireTool({"patchelf", "--print-needed", file}, "patchelf"));
}

// Where the dynamic loader finds a library the runtime opens by soname.
std::string openedLibraryFile(const std::string& soname) {
    // Loading the library into fusetool itself makes the loader do its real search. The path
    // belongs to the link map, so it is copied into a string before dlclose may free it.
    void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) fail("cannot find the library " + soname + " the runtime opens");
    link_map* map = nullptr;
    std::string file = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map ? map->l_name : "";
    dlclose(handle);
    if (file.empty()) fail("cannot find the file of the library " + soname);
    return file;
}

// ldd lists a library's indirect needs too, so its output supplies the paths while neededOf
// supplies the edges of the walk.
std::map<std::string, std::string> carriedLibraries(const std::string& runtimePath) {
    std::vector<std::string> roots = neededOf(runtimePath);
    std::map<std::string, std::string> where = parseLdd(requireTool({"ldd", runtimePath}, "libc-bin"));
    std::istringstream opened(VEXO_OPENED_SONAMES);
    for (std::string soname; std::getline(opened, soname, ':');) {
        // ldd does not list the file it is given, so the opened library is added by hand. Both
        // emplace and merge keep an entry that is already there: a path found for the runtime wins
        // over a later one.
        std::string file = openedLibraryFile(soname);
        roots.push_back(soname);
        where.emplace(soname, file);
        where.merge(parseLdd(requireTool({"ldd", file}, "libc-bin")));
    }
    return librariesToCarry(roots, where, neededOf);
}

// The copyright file of the Debian package that holds file, if one does.
void copyLicence(const std::string& file, const fs::path& licences) {
    // The package database knows a file by the path it was packaged under, which may be the name
    // given or the one left after resolving symbolic links, so both are tried.
    for (const std::string& path : {file, fs::weakly_canonical(file).string()}) {
        ToolResult owner = runTool({"dpkg-query", "-S", path});
        if (owner.status != 0) continue;
        // Cuts off the architecture, further owners and the path: "libfoo1:amd64:
        // /usr/lib/libfoo.so.1" gives "libfoo1".
        std::string package = owner.output.substr(0, owner.output.find_first_of(":,"));
        fs::path copyright = fs::path("/usr/share/doc") / package / "copyright";
        std::error_code error;
        // Several libraries may come from one package; the first copy of its notice is kept.
        if (fs::exists(copyright, error))
            fs::copy_file(copyright, licences / (package + ".txt"), fs::copy_options::skip_existing, error);
        return;
    }
}

void writeReadme(const fs::path& folder, const std::string& name) {
    std::ofstream readme(folder / "README.txt");
    readme << name << "\n\n"
           << "To play, open a terminal in this folder and type\n\n    ./" << name << "\n\n"
           << "or double-click " << name << " in a file manager that runs programs.\n\n"
           << "Nothing needs to be installed: the game and its files are in " << name << ",\n"
           << "the libraries it uses in lib/. It runs on 64-bit x86 Linux desktops\n"
           << "(Debian 12 or newer, or a distribution of that age) with X11 or XWayland,\n"
           << "and plays sound through PulseAudio or ALSA when there is one.\n\n"
           << "Files the game saves are written into this folder: keep it where you may\n"
           << "write.\n\n"
           << "Made with VEXO. The libraries in lib/ are free software; licences/ holds\n"
           << "their copyright and licence notices.\n";
    // Flushing brings out errors the buffer would hide, such as a full disk, and also catches a
    // file that never opened.
    if (!readme.flush()) fail("cannot write " + (folder / "README.txt").string());
}

std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

}  // namespace

// Trailing slashes go first: with "out/" the temporary folder would land inside the destination
// instead of beside it, and the archive would have no name.
void writePortableFolder(const std::string& runtimePath, const std::string& scriptPath, std::string script,
                         const std::vector<vexo::FileToStore>& files, std::string outDir) {
    while (outDir.size() > 1 && outDir.back() == '/') outDir.pop_back();
    std::error_code error;
    // Looks at the link itself, so a symbolic link to nothing counts as existing too.
    if (fs::exists(fs::symlink_status(outDir, error))) fail(outDir + " exists already: remove it or name another folder");
    std::string name = fs::path(scriptPath).filename().string();
    // "pong.lua" gives "pong"; a script called just ".lua" keeps its name, as nothing would be
    // left.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0) name.resize(name.size() - 4);

    // A sibling of the destination is normally on the same file system, which rename needs.
    // mkdtemp overwrites the six X's in this string.
    std::string made = outDir + ".fusetool-XXXXXX";
    if (!mkdtemp(made.data())) fail("cannot create a folder beside " + outDir);
    unfinished = made;
    std::atexit(removeUnfinished);
    const fs::path folder = made;
    fs::create_directories(folder / "lib");
    fs::create_directories(folder / "licences");

    // The runtime is stripped (if strip is at hand) and given its search path
    // before the game's files and script go after it.
    const fs::path runtimeCopy = folder / ".runtime";
    fs::copy_file(runtimePath, runtimeCopy);
    runTool({"strip", runtimeCopy.string()});
    // No shell runs, so $ORIGIN reaches patchelf as it stands and the loader expands it at start.
    // The forced RPATH is searched before LD_LIBRARY_PATH, which a RUNPATH is not.
    requireTool({"patchelf", "--force-rpath", "--set-rpath", "$ORIGIN/lib", runtimeCopy.string()}, "patchelf");
    writeExecutable((folder / name).string(), boundImage(readWholeFile(runtimeCopy.string(), "runtime"), std::move(script), files));
    fs::remove(runtimeCopy);

    // Asks about the installed runtime, not the copy, whose search path points into this folder.
    const std::map<std::string, std::string> libraries = carriedLibraries(runtimePath);
    for (const auto& [soname, file] : libraries) {
        // The loader looks for the soname, so the copy takes that name even where the source is a
        // link to a file with a longer version.
        const fs::path copy = folder / "lib" / soname;
        fs::copy_file(file, copy, error);
        if (error) fail("cannot copy " + file + ": " + error.message());
        // The copy inherits the source's permissions; patchelf must be able to write to a library
        // installed read-only.
        fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
        requireTool({"patchelf", "--set-rpath", "$ORIGIN", copy.string()}, "patchelf");
        copyLicence(file, folder / "licences");
    }
    writeReadme(folder, name);
    const std::uintmax_t bytes = folderBytes(folder);

    // Once renamed, the folder is no longer removed at exit: if tar fails below, it stays.
    if (std::rename(made.c_str(), outDir.c_str()) != 0) fail("cannot make " + outDir);
    unfinished.clear();
    // A bare "out" has no parent path for -C. Made absolute, say "/work/out", it gives "/work" and
    // "out", so the archive's entries start with "out/".
    const fs::path finished = fs::absolute(outDir);
    requireTool({"tar", "-czf", finished.string() + ".tar.gz", "-C", finished.parent_path().string(), finished.filename().string()},
                "tar");
    std::printf("Built %s (%.1f MB, %zu libraries) and %s.tar.gz\n", outDir.c_str(), static_cast<double>(bytes) / 1e6,
                libraries.size(), outDir.c_str());
}

}  // namespace fusetool
