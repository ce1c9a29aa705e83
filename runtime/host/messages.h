// The host's fixed message texts, each stated once: the modules print them,
// the reference quotes them by name (tools/reference).
#pragma once

namespace vexo::host {

// A fixed text and the name it is quoted by.
struct NamedMessage {
    const char* name;
    const char* text;
};

namespace message {

inline constexpr char fileNotFound[] = "ERROR: File not found";
inline constexpr char makedirFailed[] = "Error generating dir";
inline constexpr char removedirFailed[] = "Error removing dir";
inline constexpr char changedirFailed[] = "Error changing dir";
inline constexpr char deletefileFailed[] = "Error removing file";
inline constexpr char emptyCommand[] = "Cannot execute empty command-line";

}  // namespace message

inline constexpr NamedMessage hostMessages[] = {
    {"fileNotFound", message::fileNotFound},       {"makedirFailed", message::makedirFailed},
    {"removedirFailed", message::removedirFailed}, {"changedirFailed", message::changedirFailed},
    {"deletefileFailed", message::deletefileFailed}, {"emptyCommand", message::emptyCommand},
};

}  // namespace vexo::host
