// libnetpbm reads the portable maps: PBM, PGM, PPM (plain and raw) and PAM.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include "decoding/image_backends.h"
#include "decoding/netpbm_library.h"
#include "decoding/picture.h"

namespace vexo::decoding {

namespace {

void dropMessage(const char*) {}

// libnetpbm reports through messages and ends the process on an error
// unless given a jump buffer; both are quieted once.
const NetpbmLibrary* preparedNetpbm() {
    static const NetpbmLibrary* netpbm = [] {
        const NetpbmLibrary* library = netpbmLibrary();
        if (library) {
            library->init("vexo", 0);
            library->setusererrormsgfn(dropMessage);
            library->setusermessagefn(dropMessage);
        }
        return library;
    }();
    return netpbm;
}

uint8_t toByte(sample value, sample maxval) {
    return static_cast<uint8_t>((static_cast<uint64_t>(value) * 255 + maxval / 2) / maxval);
}

// Reads every row into the picture. Errors leave by longjmp, so nothing
// here owns a resource.
void readRows(const NetpbmLibrary& netpbm, FILE* file, PictureMemory memory, struct pam* pam, SDL_Surface* volatile* picture,
              tuple* volatile* row) {
    // The size of the record up to tuple_type, counted without the header's
    // PAM_STRUCT_SIZE, which takes a member of a null pointer.
    netpbm.readpaminit(file, pam, offsetof(struct pam, tuple_type) + sizeof pam->tuple_type);
    *picture = newPicture(pam->width, pam->height, memory);
    if (!*picture) return;
    *row = netpbm.allocpamrow(pam);
    bool colour = pam->depth >= 3;
    for (int y = 0; y < pam->height; ++y) {
        netpbm.readpamrow(pam, *row);
        Uint32* pixels = reinterpret_cast<Uint32*>(static_cast<uint8_t*>((*picture)->pixels) + y * (*picture)->pitch);
        for (int x = 0; x < pam->width; ++x) {
            const sample* s = (*row)[x];
            uint8_t r = toByte(s[0], pam->maxval);
            uint8_t g = colour ? toByte(s[1], pam->maxval) : r;
            uint8_t b = colour ? toByte(s[2], pam->maxval) : r;
            pixels[x] = (Uint32{r} << 16) | (Uint32{g} << 8) | b;
        }
    }
}

}  // namespace

DecodedPicture decodeWithNetpbm(Bytes bytes, PictureMemory memory) {
    const NetpbmLibrary* netpbm = preparedNetpbm();
    if (!netpbm) return {};
    FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!file) return {};
    struct pam pam {};
    SDL_Surface* volatile picture = nullptr;
    tuple* volatile row = nullptr;
    jmp_buf jump;
    jmp_buf* previousJump = nullptr;
    netpbm->setjmpbufsave(&jump, &previousJump);
    bool failed = setjmp(jump) != 0;
    if (!failed) readRows(*netpbm, file, memory, &pam, &picture, &row);
    netpbm->setjmpbuf(previousJump);
    if (row) netpbm->freerow(reinterpret_cast<void*>(row));
    std::fclose(file);
    if (failed) {
        SDL_FreeSurface(picture);
        return {nullptr, true};
    }
    return {picture, false};
}

}  // namespace vexo::decoding
