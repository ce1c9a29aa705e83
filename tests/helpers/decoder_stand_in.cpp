// The runtime with a stand-in for its decoders (vexo_stand_in), for the
// faults no real file shows reliably: a file "VEXO-STAND-IN <fault> [...]"
// makes its decoding helper fail as a decoder could. Every other file is
// decoded as the runtime decodes it.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "decoding/service.h"
#include "host/console.h"
#include "host/descriptors.h"
#include "vexo/host_adapter.h"
#include "vexo/startup.h"

namespace {

using vexo::decoding::Bytes;
using vexo::decoding::Kind;
using vexo::decoding::Reply;

constexpr std::string_view mark = "VEXO-STAND-IN ";

std::string faultOf(Bytes bytes, std::istringstream& rest) {
    std::string text(bytes.begin(), bytes.end());
    if (!text.starts_with(mark)) return "";
    rest.str(text.substr(mark.size()));
    std::string fault;
    rest >> fault;
    return fault;
}

void eatAllMemory() {
    std::vector<char*> blocks;
    for (;;) {
        char* block = static_cast<char*>(std::malloc(16 << 20));
        if (!block) break;
        std::memset(block, 1, 16 << 20);
        blocks.push_back(block);
    }
    for (char* block : blocks) std::free(block);
}

// "escape NEW OLD": tries to make the file NEW, and to empty and remove OLD.
void tryToChangeFiles(std::istringstream& rest) {
    std::string made, kept;
    if (!(rest >> made >> kept)) return;
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    fd = ::open(kept.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    ::unlink(kept.c_str());
}

// "crash", "hang", "memory" and "escape" act before decoding; "shrink" and
// "lie" decode the file that follows their line.
Bytes beforeDecoding(Bytes bytes) {
    std::istringstream rest;
    std::string fault = faultOf(bytes, rest);
    if (fault == "crash") std::raise(SIGSEGV);
    volatile bool spinning = fault == "hang";
    while (spinning) {
    }
    if (fault == "memory") eatAllMemory();
    if (fault == "escape") tryToChangeFiles(rest);
    if (fault == "shrink" || fault == "lie") {
        const uint8_t* line = static_cast<const uint8_t*>(std::memchr(bytes.data(), '\n', bytes.size()));
        if (line) return bytes.subspan(static_cast<size_t>(line + 1 - bytes.data()));
    }
    return bytes;
}

// "shrink" shrinks the result memory before the reply; "lie FIELD" decodes
// the file after its line and then misstates that field of the reply.
void beforeReply(Bytes bytes, int resultFile, Reply& reply) {
    std::istringstream rest;
    std::string fault = faultOf(bytes, rest), field;
    if (fault == "shrink" && ::ftruncate(resultFile, 0) != 0) return;
    if (fault != "lie" || !(rest >> field)) return;
    if (field == "serial") reply.serial += 1;
    if (field == "kind") reply.kind = reply.kind == Kind::picture ? Kind::sound : Kind::picture;
    if (field == "ok") reply.ok = 2;
    if (field == "bytes") reply.bytes += 1;
    if (field == "beyond") reply.bytes = int64_t{1} << 40;
    if (field == "size") reply.width = reply.width * 2 + 1;
}

}  // namespace

int main(int argc, char** argv) {
    vexo::host::openMissingStandardDescriptors();
    if (vexo::decoding::isDecodingHelper(argc, argv)) return vexo::decoding::serveDecoding(argc, argv, {beforeDecoding, beforeReply});
    try {
        vexo::host::endProcess(vexo::runMain(argc, argv));
    } catch (...) {
        vexo::adapter::endOnEscapedException();
    }
}
