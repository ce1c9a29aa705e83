// Making a bound executable: the runtime's bytes, the game's files, the
// script and the trailer, written through a temporary file renamed into place.
#pragma once

#include <string>
#include <vector>

#include "vexo/bound_store.h"

namespace fusetool {

std::string readWholeFile(const std::string& path, const char* role);

// The folder part of a path, with its "/" (empty for a bare name).
std::string folderOf(const std::string& path);

// The bound executable's bytes: runtime, store, script (a final line feed
// added when missing), "vexobind" and the script's offset.
std::string boundImage(std::string runtime, std::string script, const std::vector<vexo::FileToStore>& files);

// Writes the image at path, executable, replacing what was there only once
// it is complete.
void writeExecutable(const std::string& path, const std::string& image);

}  // namespace fusetool
