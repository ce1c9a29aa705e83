#include "engine/decoding_service.h"
#include "host/console.h"
#include "vexo/startup.h"

int main(int argc, char** argv) {
    if (vexo::engine::isDecodingHelper(argc, argv)) return vexo::engine::serveDecoding(argc, argv);
    vexo::host::endProcess(vexo::runMain(argc, argv));
}
