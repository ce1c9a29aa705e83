#include "engine/alsa_messages.h"

#include <dlfcn.h>

namespace vexo::engine {

namespace {

// snd_lib_error_handler_t and snd_lib_error_set_handler, looked up among the
// libraries already loaded (SDL brings ALSA's), so the runtime names no ALSA
// library of its own.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void quiet(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler errorHandlerSetter() {
    static const SetErrorHandler setter = [] {
        return reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    }();
    return setter;
}

}  // namespace

AlsaMessagesMuted::AlsaMessagesMuted() {
    if (SetErrorHandler set = errorHandlerSetter()) set(quiet);
}

AlsaMessagesMuted::~AlsaMessagesMuted() {
    // A null handler is ALSA's own default again.
    if (SetErrorHandler set = errorHandlerSetter()) set(nullptr);
}

}  // namespace vexo::engine
