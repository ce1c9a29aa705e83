/*
 * Tests names on disk and changes what is there. The changing functions make one system call each
 * and pass a failure to failedOn, which reports it and returns, so the caller carries on.
 */
#include "host/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/console.h"
#include "host/messages.h"
#include "host/stored_files.h"

namespace vexo::host {

bool fileexists(const std::string& name) { return isStored(name) || access(name.c_str(), F_OK) == 0; }

bool directoryexists(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

void failedOn(const std::string& name, std::string_view failure) {
    // errno must be read before any other call can change it, and the file named before the
    // message that uses it up.
    aboutFile(name, std::strerror(errno));
    writeMessageLine(failure);
}

}  // namespace

std::string whyUnreadable(const std::string& name) {
    struct stat info;
    if (stat(name.c_str(), &info) != 0) return std::strerror(errno);
    // Folders are tested first to get their own wording; the access check comes last because it
    // says nothing about the kind of file.
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (access(name.c_str(), R_OK) != 0) return std::strerror(errno);
    return "";
}

void makedir(const std::string& name) {
    if (!name.empty() && mkdir(name.c_str(), 0777) != 0) failedOn(name, message::makedirFailed);
}

void removedir(const std::string& name) {
    if (!name.empty() && rmdir(name.c_str()) != 0) failedOn(name, message::removedirFailed);
}

void changedir(const std::string& name) {
    if (!name.empty() && chdir(name.c_str()) != 0) failedOn(name, message::changedirFailed);
}

void deletefile(const std::string& name) {
    // Unlike the directory functions, an empty name is not skipped here: unlink fails and the
    // message is written.
    if (unlink(name.c_str()) != 0) failedOn(name, message::deletefileFailed);
}

}  // namespace vexo::host
