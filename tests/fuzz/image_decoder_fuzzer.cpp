// The image decoder in this process (the runtime runs it in a child) on any
// bytes; the first byte picks the file name, which tells Targa files.
#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "decoding/image_decoder.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"picture.png", "picture.tga", "picture", "picture.TGA"};
    const std::string name = names[data[0] % 4];
    const std::vector<uint8_t> bytes(data + 1, data + size);

    SDL_Surface* picture = vexo::decoding::decodeImage(bytes, name, {});
    if (picture) {
        FUZZ_REQUIRE(picture->w > 0 && picture->h > 0 && picture->format->BitsPerPixel == 32);
        FUZZ_REQUIRE(picture->format->Rmask == vexo::decoding::pictureRedMask && picture->format->Amask == 0);
        SDL_FreeSurface(picture);
    }
    return 0;
}
