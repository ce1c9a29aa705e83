#include "shared_libraries.h"

#include <deque>
#include <set>
#include <sstream>

#include "game_files.h"

namespace fusetool {

bool desktopHasLibrary(const std::string& soname) {
    static const char* const prefixes[] = {
        // The C library, its parts and the loader.
        "libc.so", "libm.so", "libdl.so", "libpthread.so", "librt.so", "libresolv.so", "libutil.so", "libmvec.so",
        "libanl.so", "ld-linux", "linux-vdso",
        // The C++ and compiler run-times.
        "libstdc++.so", "libgcc_s.so",
        // Libraries of the base system (the package manager's, the init
        // system's, the shell's), under the same sonames in every release.
        "libz.so", "libzstd.so", "liblzma.so", "liblz4.so", "libbz2.so",
        "libsystemd.so", "libudev.so", "libdbus-1.so", "libcap.so", "libselinux.so", "libpcre2-8.so",
        "libtinfo.so", "libbsd.so", "libmd.so",
        // The X11 client library and its protocol libraries, OpenGL, ALSA,
        // PulseAudio. X11's extension libraries (Xcursor, Xrandr, ...) are
        // carried: a desktop may lack some.
        "libX11.so", "libX11-xcb.so", "libXext.so", "libXau.so", "libXdmcp.so", "libxcb.so", "libGL.so", "libGLX.so",
        "libGLdispatch.so", "libEGL.so", "libOpenGL.so", "libasound.so", "libpulse",
    };
    for (const char* prefix : prefixes)
        if (soname.rfind(prefix, 0) == 0) return true;
    return false;
}

std::map<std::string, std::string> librariesToCarry(const std::vector<std::string>& roots,
                                                    const std::map<std::string, std::string>& where,
                                                    std::vector<std::string> (*neededOf)(const std::string& file)) {
    std::map<std::string, std::string> carried;
    std::deque<std::string> waiting(roots.begin(), roots.end());
    while (!waiting.empty()) {
        std::string soname = waiting.front();
        waiting.pop_front();
        if (desktopHasLibrary(soname) || carried.count(soname)) continue;
        auto found = where.find(soname);
        if (found == where.end()) fail("cannot find the library " + soname + " the runtime needs");
        carried.emplace(soname, found->second);
        for (const std::string& needed : neededOf(found->second)) waiting.push_back(needed);
    }
    return carried;
}

std::map<std::string, std::string> parseLdd(const std::string& output) {
    std::map<std::string, std::string> where;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string soname, arrow, file;
        if (words >> soname >> arrow >> file && arrow == "=>" && !file.empty() && file.front() == '/')
            where.emplace(soname, file);
    }
    return where;
}

}  // namespace fusetool
