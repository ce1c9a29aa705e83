// The FreeImage functions the decoder uses, from the library opened on first
// use (the runtime itself never maps it: only the decoding helper does).
#pragma once

#include <FreeImage.h>

namespace vexo::decoding {

struct FreeImageLibrary {
    decltype(&FreeImage_GetFileTypeFromHandle) GetFileTypeFromHandle;
    decltype(&FreeImage_GetFIFFromFilename) GetFIFFromFilename;
    decltype(&FreeImage_FIFSupportsReading) FIFSupportsReading;
    decltype(&FreeImage_FIFSupportsNoPixels) FIFSupportsNoPixels;
    decltype(&FreeImage_LoadFromHandle) LoadFromHandle;
    decltype(&FreeImage_Unload) Unload;
    decltype(&FreeImage_FlipVertical) FlipVertical;
    decltype(&FreeImage_HasPixels) HasPixels;
    decltype(&FreeImage_GetImageType) GetImageType;
    decltype(&FreeImage_ConvertToStandardType) ConvertToStandardType;
    decltype(&FreeImage_ConvertTo32Bits) ConvertTo32Bits;
    decltype(&FreeImage_GetWidth) GetWidth;
    decltype(&FreeImage_GetHeight) GetHeight;
    decltype(&FreeImage_GetScanLine) GetScanLine;
};

// The library's functions, or nullptr when it or one of them is missing.
const FreeImageLibrary* freeImageLibrary();

}  // namespace vexo::decoding
