// Opens FreeImage and libnetpbm by the sonames the build found.
#include "decoding/freeimage_library.h"
#include "decoding/netpbm_library.h"
#include "host/shared_library.h"

namespace vexo::decoding {

// Gives null when the library cannot be used; decodeWithFreeImage then returns an empty result.
const FreeImageLibrary* freeImageLibrary() {
    return host::loadOnce<FreeImageLibrary>(VEXO_FREEIMAGE_SONAME, [](const host::SharedLibrary& l, FreeImageLibrary& f) {
        // The results of all lookups go to allFound together, so one missing function makes the
        // whole table unusable and callers need not test single pointers. A function added to
        // FreeImageLibrary needs its lookup here too, under the exact exported name.
        return host::allFound({l.find("FreeImage_GetFileTypeFromHandle", f.GetFileTypeFromHandle),
                         l.find("FreeImage_GetFIFFromFilename", f.GetFIFFromFilename),
                         l.find("FreeImage_FIFSupportsReading", f.FIFSupportsReading),
                         l.find("FreeImage_FIFSupportsNoPixels", f.FIFSupportsNoPixels),
                         l.find("FreeImage_LoadFromHandle", f.LoadFromHandle), l.find("FreeImage_Unload", f.Unload),
                         l.find("FreeImage_FlipVertical", f.FlipVertical), l.find("FreeImage_HasPixels", f.HasPixels),
                         l.find("FreeImage_GetImageType", f.GetImageType),
                         l.find("FreeImage_ConvertToStandardType", f.ConvertToStandardType),
                         l.find("FreeImage_ConvertTo32Bits", f.ConvertTo32Bits), l.find("FreeImage_GetWidth", f.GetWidth),
                         l.find("FreeImage_GetHeight", f.GetHeight), l.find("FreeImage_GetScanLine", f.GetScanLine)});
    });
}

const NetpbmLibrary* netpbmLibrary() {
    return host::loadOnce<NetpbmLibrary>(VEXO_NETPBM_SONAME, [](const host::SharedLibrary& l, NetpbmLibrary& n) {
        // Netpbm ends the program on an error unless a jump buffer is set, which is why the
        // pm_setjmpbuf functions are required along with the readers. Rows from pnm_allocpamrow
        // are released with pm_freerow, so both must be found.
        return host::allFound({l.find("pm_init", n.init), l.find("pm_setusererrormsgfn", n.setusererrormsgfn),
                         l.find("pm_setusermessagefn", n.setusermessagefn), l.find("pm_setjmpbufsave", n.setjmpbufsave),
                         l.find("pm_setjmpbuf", n.setjmpbuf), l.find("pm_freerow", n.freerow),
                         l.find("pnm_readpaminit", n.readpaminit), l.find("pnm_allocpamrow", n.allocpamrow),
                         l.find("pnm_readpamrow", n.readpamrow)});
    });
}

}  // namespace vexo::decoding
