// The system function's parsers of outside text: the command's words and the
// lines of the program's output.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "host/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> words = vexo::host::splitCommandWords(text);
    std::size_t wordBytes = 0;
    for (const std::string& word : words) wordBytes += word.size();
    FUZZ_REQUIRE(wordBytes <= text.size());

    // Every line ends in one line feed; no carriage return survives.
    std::string lines = vexo::host::joinOutputLines(text);
    FUZZ_REQUIRE(lines.empty() || lines.back() == '\n');
    FUZZ_REQUIRE(lines.find('\r') == std::string::npos);
    FUZZ_REQUIRE(lines.size() <= text.size() + 1);
    return 0;
}
