/*
 * Holds the table of environment variables, builds the help text from it and parses settings that
 * are counts. The help is generated from the table's rows, so a row added there appears in it with
 * no other edit. The text is built on the first request and kept; the table is constant. Both are
 * handed out as views of data that lasts as long as the program. Nothing here reads the
 * environment itself.
 */
#include "host/settings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vexo::host {

namespace {

// The array's length is deduced from its rows, which works because each one spells out its type as
// Setting. The views in a row point at string literals, so they never dangle.
constexpr std::array settings = {
    Setting{"VEXO_CAPTURE", "FILE.gif|FOLDER", "film what the window shows: an animated GIF, or a PNG a frame in the folder"},
    Setting{"VEXO_CAPTURE_FRAMES", "N", "end the film after N frames (1 to 1000000; 600 unless set)"},
    Setting{"VEXO_RECORD", "FILE", "record every input the script reads, to replay the run exactly"},
    Setting{"VEXO_REPLAY", "FILE", "replay a recording, headless too; the script must ask for the same inputs"},
    Setting{"VEXO_RESUME", "FILE",
            "replay a recording as fast as it can, then go on live where it ends or where the script asks for "
            "other input (with VEXO_RECORD: into a new recording of the whole run)"},
    Setting{"VEXO_FRAME_LIMIT", "N",
            "for tests and pictures: after N frames shown the script gets an Escape key press; "
            "a frame more ends the program"},
    Setting{"VEXO_FRAME_SHOT", "FILE.bmp", "for tests and pictures: save the screen to FILE as the window closes"},
    Setting{"VEXO_SCALE", "1..8|auto",
            "show the window N times as large, each game pixel an N x N block; auto: the largest that fits the "
            "desktop. The game keeps its own size (drawing, mouse, saved images, film)"},
    Setting{"VEXO_DEBUG", "PATH",
            "connect to the debugger listening at this Unix socket before the script starts "
            "(Debug Adapter Protocol; docs/debugging.md)"},
    Setting{"VEXO_SCRIPT_POSITIONS", "0|1",
            "the notes after the runtime's messages (file, reason, script line) go to standard error; "
            "1: to standard output (the IDE sets it), 0: nowhere"},
    Setting{"SDL_VIDEODRIVER", "x11|dummy", "SDL's video driver; dummy runs without a display"},
    Setting{"SDL_AUDIODRIVER", "alsa|pulse|dummy|disk", "SDL's sound driver; dummy runs without a sound card"},
};

std::string makeHelp() {
    std::string text =
        "  vexo script.lua [words...]   run the script in its folder; arguments() gives the words\n"
        "  vexo --help | -h             this text\n"
        "  vexo --version               the version line\n"
        "Environment variables:\n";
    for (const Setting& setting : settings) {
        text += "  ";
        text += setting.name;
        text += "=";
        text += setting.value;
        text += "\n";
        // The meaning wrapped at words, indented under the name.
        std::string_view rest = setting.meaning;
        constexpr std::size_t width = 70;
        while (!rest.empty()) {
            // The search for a space starts at index 70 itself, so a line may hold a full 70 bytes
            // when the space comes right after them. The six spaces of indent come on top, which
            // makes 76 columns.
            std::size_t cut = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
            if (cut == std::string_view::npos || cut == 0) cut = std::min(rest.size(), width);
            text += "      ";
            text += rest.substr(0, cut);
            text += "\n";
            // The extra one drops the space the line was broken at, so the next line starts with a
            // word. On the last line cut is all of rest, and min is needed because removing more
            // than the view holds is undefined.
            rest.remove_prefix(std::min(rest.size(), cut + 1));
        }
    }
    text += "More: docs/reference.md, docs/replay.md, man vexo.";
    return text;
}

}  // namespace

std::span<const Setting> runtimeSettings() { return settings; }

// With most 1000000, "0000600" gives 600, while "00000600" is refused for its eighth digit, and
// "0" and "1000001" for their values.
std::optional<uint32_t> wholeNumberFrom(std::string_view text, uint32_t most) {
    if (text.empty() || text.size() > std::to_string(most).size() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The length check leaves at most ten digits, the length of the largest 32-bit number, so the
    // sum stays below 10^10 and cannot overflow 64 bits before the range is checked.
    uint64_t value = 0;
    for (char digit : text) value = value * 10 + static_cast<uint64_t>(digit - '0');
    if (value < 1 || value > most) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::string_view helpText() {
    static const std::string text = makeHelp();
    return text;
}

}  // namespace vexo::host
