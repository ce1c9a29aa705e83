// Names on disk: existence tests, directories, file removal. A failed
// change writes one message line and the script carries on.
#pragma once

#include <string>

namespace vexo::host {

// True for anything of that name, a directory included (links followed).
bool fileexists(const std::string& name);
bool directoryexists(const std::string& name);

// Why a file of that name cannot be read as a regular file ("No such file or
// directory", "is a folder", ...); empty when it can.
std::string whyUnreadable(const std::string& name);

// An empty name does nothing.
void makedir(const std::string& name);
void removedir(const std::string& name);
void changedir(const std::string& name);

void deletefile(const std::string& name);

}  // namespace vexo::host
