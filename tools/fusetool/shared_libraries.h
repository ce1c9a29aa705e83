// The shared libraries a portable folder carries: the runtime's, and those
// of the libraries it opens on demand, each with what it needs in turn, less
// those every Linux desktop has.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fusetool {

// True for the libraries a desktop always has, which the folder leaves out
// with everything they need: the C library and its parts, the dynamic
// loader, the C++ and compiler run-time libraries, the base system's
// libraries (compression, cryptography, systemd, D-Bus, ...), and the X11,
// OpenGL, ALSA and PulseAudio client libraries.
bool desktopHasLibrary(const std::string& soname);

// The libraries to carry, by soname, each with the file it is found in:
// reached from the runtime's needed libraries and the opened ones
// (sonames) through their needed libraries, not through those a desktop has.
// neededOf gives a library file's needed sonames, where maps sonames to
// files.
std::map<std::string, std::string> librariesToCarry(const std::vector<std::string>& roots,
                                                    const std::map<std::string, std::string>& where,
                                                    std::vector<std::string> (*neededOf)(const std::string& file));

// ldd's output as soname -> file.
std::map<std::string, std::string> parseLdd(const std::string& output);

}  // namespace fusetool
