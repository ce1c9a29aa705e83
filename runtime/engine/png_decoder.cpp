// libpng reads PNG files straight into the picture layout: the bytes of a
// row come out as blue, green, red and a zero filler, which is 0x00RRGGBB on
// this little-endian layout, so there is no second pass over the pixels.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "engine/image_backends.h"
#include "engine/image_decoder.h"
#include "engine/image_stream.h"

namespace vexo::engine {

namespace {

void readFromStream(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<ImageStream*>(png_get_io_ptr(png));
    if (stream->read(data, 1, length) != length) png_error(png, "file cut short");
}

void quiet(png_structp, png_const_charp) {}

void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The transformations that turn every colour type and depth into 8-bit
// blue, green, red, filler. Alpha is dropped, as for every loaded file; a
// file gamma is corrected for a 2.2 display, as FreeImage's reader did.
void toPictureLayout(png_structp png, png_infop info) {
    int colourType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // A palette's transparency table becomes an alpha channel on expansion.
    if ((colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) png_set_strip_alpha(png);
    double gamma = 0;
    if (png_get_valid(png, info, PNG_INFO_gAMA) && png_get_gAMA(png, info, &gamma)) png_set_gamma(png, 2.2, gamma);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Reads the whole file into a new picture. Errors leave by longjmp, so what
// it makes is held by the caller's variables.
void readPicture(png_structp png, png_infop info, SDL_Surface* volatile& picture, volatile bool& tooLarge,
                 std::vector<png_bytep>& rows) {
    png_read_info(png, info);
    uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!pictureSizeAllowed(width, height)) {
        tooLarge = true;
        return;
    }
    toPictureLayout(png, info);
    picture = newPicture(static_cast<int>(width), static_cast<int>(height), false);
    if (!picture || png_get_rowbytes(png, info) != static_cast<size_t>(picture->w) * 4) return;
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = static_cast<png_bytep>(picture->pixels) + y * picture->pitch;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
}

}  // namespace

DecodedPicture decodeWithLibpng(Bytes bytes) {
    ImageStream stream(bytes);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    png_set_read_fn(png, &stream, readFromStream);
    SDL_Surface* volatile picture = nullptr;
    volatile bool tooLarge = false;
    std::vector<png_bytep> rows;
    bool whole = setjmp(png_jmpbuf(png)) == 0;
    if (whole) readPicture(png, info, picture, tooLarge, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (whole && picture && !tooLarge) return {picture, false};
    // A picture too large or cut short, or one whose pixels went wrong, is
    // no picture; a file libpng could not even start on is left to FreeImage.
    bool started = picture != nullptr;
    SDL_FreeSurface(picture);
    return {nullptr, tooLarge || started || stream.askedPastEnd()};
}

}  // namespace vexo::engine
