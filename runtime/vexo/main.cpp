#include "decoding/service.h"
#include "host/console.h"
#include "host/descriptors.h"
#include "vexo/host_adapter.h"
#include "vexo/startup.h"

int main(int argc, char** argv) {
    vexo::host::openMissingStandardDescriptors();
    if (vexo::decoding::isDecodingHelper(argc, argv)) return vexo::decoding::serveDecoding(argc, argv);
    // Start-up allocates too (the script text, the argument line): a failure
    // there ends in order as one inside a script function does.
    try {
        vexo::host::endProcess(vexo::runMain(argc, argv));
    } catch (...) {
        vexo::adapter::endOnEscapedException();
    }
}
