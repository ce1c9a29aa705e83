// A system library opened with dlopen on first use, so the runtime maps it
// only in the process that needs it, and its functions looked up by name.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <initializer_list>

namespace vexo::host {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname) : handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets function to the library's symbol of that name; false (and
    // function null) when the library or the symbol is missing.
    template <class Function>
    bool find(const char* name, Function*& function) const {
        function = handle_ ? reinterpret_cast<Function*>(::dlsym(handle_, name)) : nullptr;
        return function != nullptr;
    }

private:
    void* handle_;  // kept open for the life of the process
};

// True when every lookup found its symbol; each lookup is made either way,
// so the table is filled as far as the library allows.
inline bool allFound(std::initializer_list<bool> lookups) {
    return std::all_of(lookups.begin(), lookups.end(), [](bool found) { return found; });
}

// Opens the library on the first call and lets fill look up its functions
// into a Table; the same table (or nullptr when a lookup failed) ever after.
// Each call site (its own fill) has a library and a table of its own.
template <class Table, class Fill>
const Table* loadOnce(const char* soname, Fill fill) {
    static const Table* table = [&]() -> const Table* {
        static SharedLibrary library(soname);
        static Table functions{};
        return fill(library, functions) ? &functions : nullptr;
    }();
    return table;
}

}  // namespace vexo::host
