#include "engine/helper_environment.h"

#include <cstdlib>
#include <string_view>

#include "decoding/protocol.h"

extern char** environ;

namespace vexo::engine {

using decoding::helperAddressSpace;
using decoding::sanitizerBuild;

// The environment of a helper: the runtime's own, with SDL's audio on the
// dummy driver (the helper only converts sounds, it plays nothing aloud),
// its disk driver writing to /dev/null without waiting, and no signal
// handlers of SDL's, so that Ctrl-C ends it at once. In a sanitizer
// build a decoder's crash is left to end the helper quietly, as in a plain
// build, while the sanitizer's reports of memory errors go to standard error.
std::vector<std::string> helperEnvironment() {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        std::string_view entry(*v);
        if (entry.starts_with("SDL_AUDIODRIVER=") || entry.starts_with("SDL_DISKAUDIO") ||
            entry.starts_with("SDL_NO_SIGNAL_HANDLERS=") || entry.starts_with("ASAN_OPTIONS="))
            continue;
        variables.emplace_back(entry);
    }
    variables.emplace_back("SDL_AUDIODRIVER=dummy");
    variables.emplace_back("SDL_DISKAUDIOFILE=/dev/null");
    variables.emplace_back("SDL_DISKAUDIODELAY=0");
    variables.emplace_back("SDL_NO_SIGNAL_HANDLERS=1");
    if (sanitizerBuild) {
        const char* inherited = std::getenv("ASAN_OPTIONS");
        std::string options = std::string("ASAN_OPTIONS=") + (inherited ? inherited : "");
        if (inherited && *inherited) options += ':';
        // The helper is killed, never asked to end, so it has no leaks to
        // report; and its sandbox would stop the leak checker's tracer.
        options += "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:allocator_may_return_null=1:"
                   "hard_rss_limit_mb=" + std::to_string(helperAddressSpace >> 20);
        variables.push_back(options);
    }
    return variables;
}

}  // namespace vexo::engine
