// FreeImage reads JPEG, PNG, MNG, JNG, GIF, DDS, PFM, JPEG 2000, PSD and
// XPM, and serves as the second reader for BMP, PCX and Targa.
#include <cmath>

#include "decoding/freeimage_library.h"
#include "decoding/header_fields.h"
#include "decoding/image_backends.h"
#include "decoding/image_stream.h"
#include "decoding/pcx_body.h"
#include "decoding/psd_layout.h"
#include "decoding/picture.h"

namespace vexo::decoding {

namespace {

// The library's functions, set by decodeWithFreeImage before anything here runs.
const FreeImageLibrary* fi = nullptr;

ImageStream& streamOf(fi_handle handle) { return *static_cast<ImageStream*>(handle); }

unsigned DLL_CALLCONV streamRead(void* buffer, unsigned size, unsigned count, fi_handle handle) {
    return static_cast<unsigned>(streamOf(handle).read(buffer, size, count));
}

unsigned DLL_CALLCONV streamWrite(void*, unsigned, unsigned, fi_handle) { return 0; }

int DLL_CALLCONV streamSeek(fi_handle handle, long offset, int origin) { return streamOf(handle).seek(offset, origin) ? 0 : -1; }

long DLL_CALLCONV streamTell(fi_handle handle) { return streamOf(handle).tell(); }

FreeImageIO streamIO{streamRead, streamWrite, streamSeek, streamTell};

// How a format's reader shows a file cut short. Most read exactly what they
// need; the JPEG, Targa-RLE and PCX readers fill buffers ahead, so for them
// only a read with nothing left counts; the JPEG 2000 reader looks past the
// end of whole files too and reports truncation itself.
bool cutShort(FREE_IMAGE_FORMAT format, const ImageStream& stream) {
    switch (format) {
        case FIF_JPEG:
        case FIF_TARGA:
        case FIF_PCX: return stream.readAtEnd();
        case FIF_JP2:
        case FIF_J2K: return false;
        default: return stream.askedPastEnd();
    }
}

uint8_t unitToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(value * 255.0f));
}

Uint32 rgb(uint8_t r, uint8_t g, uint8_t b) { return (Uint32{r} << 16) | (Uint32{g} << 8) | b; }

// Calls pixel(x, sourceRow) for every pixel, writing the picture top row first
// (FreeImage keeps the bottom row first).
template <class Pixel>
SDL_Surface* fillPicture(FIBITMAP* bitmap, PictureMemory memory, Pixel pixel) {
    int width = static_cast<int>(fi->GetWidth(bitmap));
    int height = static_cast<int>(fi->GetHeight(bitmap));
    SDL_Surface* picture = newPicture(width, height, memory);
    if (!picture) return nullptr;
    for (int y = 0; y < height; ++y) {
        const BYTE* source = fi->GetScanLine(bitmap, height - 1 - y);
        Uint32* target = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < width; ++x) target[x] = pixel(x, source);
    }
    return picture;
}

SDL_Surface* pictureOf32Bits(FIBITMAP* bitmap, PictureMemory memory) {
    return fillPicture(bitmap, memory, [](int x, const BYTE* row) {
        const BYTE* p = row + 4 * x;
        return rgb(p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE]);
    });
}

// Float pictures (PFM) hold 0 to 1 per channel.
SDL_Surface* pictureOfFloats(FIBITMAP* bitmap, FREE_IMAGE_TYPE type, PictureMemory memory) {
    return fillPicture(bitmap, memory, [type](int x, const BYTE* row) {
        if (type == FIT_FLOAT) {
            uint8_t v = unitToByte(reinterpret_cast<const float*>(row)[x]);
            return rgb(v, v, v);
        }
        int channels = type == FIT_RGBAF ? 4 : 3;
        const float* p = reinterpret_cast<const float*>(row) + channels * x;
        return rgb(unitToByte(p[0]), unitToByte(p[1]), unitToByte(p[2]));
    });
}

SDL_Surface* pictureOfGrey16(FIBITMAP* bitmap, PictureMemory memory) {
    return fillPicture(bitmap, memory, [](int x, const BYTE* row) {
        uint8_t v = static_cast<uint8_t>(reinterpret_cast<const WORD*>(row)[x] >> 8);
        return rgb(v, v, v);
    });
}

SDL_Surface* pictureOf(FIBITMAP* bitmap, PictureMemory memory) {
    FREE_IMAGE_TYPE type = fi->GetImageType(bitmap);
    if (type == FIT_FLOAT || type == FIT_RGBF || type == FIT_RGBAF) return pictureOfFloats(bitmap, type, memory);
    if (type == FIT_UINT16) return pictureOfGrey16(bitmap, memory);
    FIBITMAP* standard = type == FIT_BITMAP || type == FIT_RGB16 || type == FIT_RGBA16 ? bitmap : fi->ConvertToStandardType(bitmap, TRUE);
    if (!standard) return nullptr;
    FIBITMAP* full = fi->ConvertTo32Bits(standard);
    if (standard != bitmap) fi->Unload(standard);
    if (!full) return nullptr;
    SDL_Surface* picture = pictureOf32Bits(full, memory);
    fi->Unload(full);
    return picture;
}

// The size in the header, for formats whose reader has no header-only load
// (GIF, DDS) or where reading it is cheaper and safer than one (PNG, PSD).
bool headerSize(FREE_IMAGE_FORMAT format, Bytes bytes, int64_t& width, int64_t& height) {
    switch (format) {
        case FIF_PSD:
            if (bytes.size() < 22) return false;
            height = bigEndian(bytes, 14, 4);
            width = bigEndian(bytes, 18, 4);
            return true;
        case FIF_PNG:
            if (bytes.size() < 24) return false;
            width = bigEndian(bytes, 16, 4);
            height = bigEndian(bytes, 20, 4);
            return true;
        case FIF_GIF:
            if (bytes.size() < 10) return false;
            width = littleEndian(bytes, 6, 2);
            height = littleEndian(bytes, 8, 2);
            return true;
        case FIF_DDS:
            if (bytes.size() < 20) return false;
            height = littleEndian(bytes, 12, 4);
            width = littleEndian(bytes, 16, 4);
            return true;
        default: return false;
    }
}

// The size a file claims, known before any pixel is allocated from the
// header or a header-only load where the format's reader can do one; a
// picture loadimage could not return is refused then. Other formats are read
// whole, within the helper's memory limit.
bool claimsPictureTooLarge(FREE_IMAGE_FORMAT format, Bytes bytes) {
    int64_t width = 0, height = 0;
    if (headerSize(format, bytes, width, height)) return width > 0 && height > 0 && !pictureSizeAllowed(width, height);
    if (!fi->FIFSupportsNoPixels(format)) return false;
    ImageStream header(bytes);
    FIBITMAP* bitmap = fi->LoadFromHandle(format, &streamIO, &header, FIF_LOAD_NOPIXELS);
    if (!bitmap) return false;
    bool tooLarge = !pictureSizeAllowed(fi->GetWidth(bitmap), fi->GetHeight(bitmap));
    fi->Unload(bitmap);
    return tooLarge;
}

}  // namespace

DecodedPicture decodeWithFreeImage(Bytes bytes, const std::string& fileName, PictureMemory memory) {
    fi = freeImageLibrary();
    if (!fi) return {};
    ImageStream probe(bytes);
    FREE_IMAGE_FORMAT format = fi->GetFileTypeFromHandle(&streamIO, &probe, 0);
    if (format == FIF_UNKNOWN) format = fi->GetFIFFromFilename(fileName.c_str());
    if (format == FIF_UNKNOWN || !fi->FIFSupportsReading(format)) return {};
    if (format == FIF_PSD && !psdLayoutWhole(bytes)) return {nullptr, true};
    if (format == FIF_PCX && !pcxBodyWhole(bytes)) return {nullptr, true};
    if (claimsPictureTooLarge(format, bytes)) return {nullptr, true};
    ImageStream stream(bytes);
    FIBITMAP* bitmap = fi->LoadFromHandle(format, &streamIO, &stream, 0);
    if (cutShort(format, stream)) {
        if (bitmap) fi->Unload(bitmap);
        return {nullptr, true};
    }
    if (!bitmap) return {};
    // PFM rows run bottom to top; FreeImage takes the first for the top.
    if (format == FIF_PFM) fi->FlipVertical(bitmap);
    SDL_Surface* picture = fi->HasPixels(bitmap) ? pictureOf(bitmap, memory) : nullptr;
    fi->Unload(bitmap);
    return {picture, false};
}

}  // namespace vexo::decoding
