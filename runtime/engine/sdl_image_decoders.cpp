// SDL_image's BMP, PCX and Targa readers over an ImageStream.
#include <SDL/SDL_image.h>

#include "engine/image_backends.h"
#include "engine/image_stream.h"

namespace vexo::engine {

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
DecodedPicture readWithSdl(const std::vector<uint8_t>& bytes, bool fromLatestSeek, Reader reader) {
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
    return {takeAsPicture(decoded), false};
}

}  // namespace

DecodedPicture decodeWithSdlImage(const std::vector<uint8_t>& bytes, SdlImageFormat format) {
    return readWithSdl(bytes, format == SdlImageFormat::bmp, [format](SDL_RWops* rw) {
        switch (format) {
            case SdlImageFormat::bmp: return IMG_LoadBMP_RW(rw);
            case SdlImageFormat::pcx: return IMG_LoadPCX_RW(rw);
            case SdlImageFormat::tga: return IMG_LoadTGA_RW(rw);
        }
        return static_cast<SDL_Surface*>(nullptr);
    });
}

}  // namespace vexo::engine
