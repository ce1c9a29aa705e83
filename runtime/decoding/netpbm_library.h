// The libnetpbm functions the decoder uses, from the library opened on first
// use (the runtime itself never maps it: only the decoding helper does).
#pragma once

#include <netpbm/pam.h>

namespace vexo::decoding {

struct NetpbmLibrary {
    decltype(&pm_init) init;
    decltype(&pm_setusererrormsgfn) setusererrormsgfn;
    decltype(&pm_setusermessagefn) setusermessagefn;
    decltype(&pm_setjmpbufsave) setjmpbufsave;
    decltype(&pm_setjmpbuf) setjmpbuf;
    decltype(&pm_freerow) freerow;
    decltype(&pnm_readpaminit) readpaminit;
    decltype(&pnm_allocpamrow) allocpamrow;
    decltype(&pnm_readpamrow) readpamrow;
};

// The library's functions, or nullptr when it or one of them is missing.
const NetpbmLibrary* netpbmLibrary();

}  // namespace vexo::decoding
