#include "host/console.h"
#include "vexo/startup.h"

int main(int argc, char** argv) {
    vexo::host::endProcess(vexo::runMain(argc, argv));
}
