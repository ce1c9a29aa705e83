// ALSA's library writes its own lines to standard error when SDL probes a
// machine without a sound card; while the sound device opens they are muted,
// so the runtime's one warning is all the user sees.
#pragma once

namespace vexo::engine {

class AlsaMessagesMuted {
public:
    AlsaMessagesMuted();
    ~AlsaMessagesMuted();
    AlsaMessagesMuted(const AlsaMessagesMuted&) = delete;
    AlsaMessagesMuted& operator=(const AlsaMessagesMuted&) = delete;
};

}  // namespace vexo::engine
