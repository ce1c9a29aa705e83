// SDL_image's BMP, PCX and Targa readers over an ImageStream.
#include <SDL/SDL_image.h>

#include <cstdlib>

#include "decoding/header_fields.h"
#include "decoding/image_backends.h"
#include "decoding/picture.h"
#include "decoding/image_stream.h"
#include "decoding/pcx_body.h"

namespace vexo::decoding {

namespace {

ImageStream& streamOf(SDL_RWops* rw) { return *static_cast<ImageStream*>(rw->hidden.unknown.data1); }

int streamSeek(SDL_RWops* rw, int offset, int whence) {
    ImageStream& stream = streamOf(rw);
    return stream.seek(offset, whence) ? static_cast<int>(stream.tell()) : -1;
}

int streamRead(SDL_RWops* rw, void* buffer, int size, int count) {
    if (size <= 0 || count <= 0) return 0;
    return static_cast<int>(streamOf(rw).read(buffer, static_cast<size_t>(size), static_cast<size_t>(count)));
}

int streamWrite(SDL_RWops*, const void*, int, int) { return -1; }

int streamClose(SDL_RWops*) { return 0; }

// Runs an SDL reader on the bytes; a reader that asked past the end read a
// file cut short. The BMP reader reads a whole 256-colour palette whatever the
// file holds, which runs past the end of a small file before the reader seeks
// to the pixels; for it only the reads after its latest seek count.
template <class Reader>
DecodedPicture readWithSdl(Bytes bytes, bool fromLatestSeek, PictureMemory memory, Reader reader) {
    ImageStream stream(bytes);
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return {};
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->hidden.unknown.data1 = &stream;
    SDL_Surface* decoded = reader(rw);
    SDL_FreeRW(rw);
    if (fromLatestSeek ? stream.askedPastEndSinceSeek() : stream.askedPastEnd()) {
        SDL_FreeSurface(decoded);
        return {nullptr, true};
    }
    return {takeAsPicture(decoded, memory), false};
}

// The size the header claims, read before the reader allocates the picture;
// false when the header is too short to say (the reader then rejects it).
bool claimedSize(Bytes bytes, SdlImageFormat format, int64_t& width, int64_t& height) {
    switch (format) {
        case SdlImageFormat::bmp:
            if (bytes.size() >= 22 && littleEndian(bytes, 14, 4) == 12) {  // OS/2 bitmap
                width = littleEndian(bytes, 18, 2);
                height = littleEndian(bytes, 20, 2);
                return true;
            }
            if (bytes.size() < 26) return false;
            width = static_cast<int32_t>(littleEndian(bytes, 18, 4));
            height = std::llabs(static_cast<int32_t>(littleEndian(bytes, 22, 4)));
            return true;
        case SdlImageFormat::pcx:
            if (bytes.size() < 12) return false;
            width = littleEndian(bytes, 8, 2) - littleEndian(bytes, 4, 2) + 1;
            height = littleEndian(bytes, 10, 2) - littleEndian(bytes, 6, 2) + 1;
            return true;
        case SdlImageFormat::tga:
            if (bytes.size() < 18) return false;
            width = littleEndian(bytes, 12, 2);
            height = littleEndian(bytes, 14, 2);
            return true;
    }
    return false;
}

}  // namespace

DecodedPicture decodeWithSdlImage(Bytes bytes, SdlImageFormat format, PictureMemory memory) {
    int64_t width = 0, height = 0;
    if (claimedSize(bytes, format, width, height) && width > 0 && height > 0 && !pictureSizeAllowed(width, height))
        return {nullptr, true};
    if (format == SdlImageFormat::pcx && !pcxBodyWhole(bytes)) return {nullptr, true};
    return readWithSdl(bytes, format == SdlImageFormat::bmp, memory, [format](SDL_RWops* rw) {
        switch (format) {
            case SdlImageFormat::bmp: return IMG_LoadBMP_RW(rw);
            case SdlImageFormat::pcx: return IMG_LoadPCX_RW(rw);
            case SdlImageFormat::tga: return IMG_LoadTGA_RW(rw);
        }
        return static_cast<SDL_Surface*>(nullptr);
    });
}

}  // namespace vexo::decoding
