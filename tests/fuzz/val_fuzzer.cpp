// val on any text: a number or 0, the same for the text with blanks and
// control bytes around it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "host/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    double value = vexo::host::val(text);
    FUZZ_REQUIRE(std::isfinite(value));
    double padded = vexo::host::val(" \t" + text + "\r\n");
    FUZZ_REQUIRE(padded == value);
    return 0;
}
