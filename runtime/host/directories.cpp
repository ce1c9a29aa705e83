#include "host/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/console.h"
#include "host/stored_files.h"

namespace vexo::host {

bool fileexists(const std::string& name) { return isStored(name) || access(name.c_str(), F_OK) == 0; }

bool directoryexists(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void makedir(const std::string& name) {
    if (!name.empty() && mkdir(name.c_str(), 0777) != 0) writeMessageLine("Error generating dir");
}

void removedir(const std::string& name) {
    if (!name.empty() && rmdir(name.c_str()) != 0) writeMessageLine("Error removing dir");
}

void changedir(const std::string& name) {
    if (!name.empty() && chdir(name.c_str()) != 0) writeMessageLine("Error changing dir");
}

void deletefile(const std::string& name) {
    if (unlink(name.c_str()) != 0) writeMessageLine("Error removing file");
}

}  // namespace vexo::host
