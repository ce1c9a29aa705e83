/*
 * Collects the files to be stored in an executable from the names given on the command line. Names
 * are first resolved to paths in a map, with folders walked to the bottom, and the contents are
 * read only after every name has been accepted. The first problem ends the program through fail.
 */
#include "game_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fusetool {

namespace fs = std::filesystem;

// Messages go to standard output: that is what the IDE shows.
void fail(const std::string& message) {
    std::printf("fusetool: %s\n", message.c_str());
    std::fflush(stdout);
    // Callers count on this not returning: they go on to use streams and optionals without a
    // second check.
    std::exit(1);
}

namespace {

std::string readStoredFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read the file " + path.string() + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail("cannot read the file " + path.string());
    return bytes;
}

}  // namespace

std::vector<vexo::FileToStore> gameFiles(const std::string& scriptFolder, const std::vector<std::string>& names) {
    const fs::path folder = scriptFolder.empty() ? fs::path(".") : fs::path(scriptFolder);
    std::map<std::string, fs::path> found;
    for (const std::string& given : names) {
        std::optional<std::string> name = vexo::cleanStoreName(given);
        if (!name) fail("cannot store " + given + ": name a file or folder inside the script's folder, relative to it");
        fs::path path = folder / *name;
        std::error_code error;
        fs::file_status status = fs::status(path, error);
        if (fs::is_regular_file(status)) {
            // The map keeps one entry for each name, so a file given both by itself and through
            // its folder is stored once. It also sorts the names, whatever order they were given
            // in.
            found.emplace(*name, path);
        } else if (fs::is_directory(status)) {
            fs::recursive_directory_iterator walk(path, error), end;
            for (; !error && walk != end; walk.increment(error)) {
                // Folders themselves are skipped, so an empty one leaves no trace.
                if (!walk->is_regular_file()) continue;
                // The stored name starts with the name as cleaned: "a/b.png" inside "img" becomes
                // "img/a/b.png".
                std::string inner = fs::relative(walk->path(), path).generic_string();
                found.emplace(*name + "/" + inner, walk->path());
            }
            // An error while opening or walking the folder ends the loop and is reported here.
            if (error) fail("cannot read the folder " + path.string() + ": " + error.message());
        } else {
            fail("cannot store " + path.string() + ": " + (error ? error.message() : std::string("no file or folder")));
        }
    }
    std::vector<vexo::FileToStore> files;
    for (const auto& [name, path] : found) files.push_back({name, readStoredFile(path)});
    return files;
}

}  // namespace fusetool
