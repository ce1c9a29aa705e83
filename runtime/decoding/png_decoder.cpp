// libpng reads PNG files into the picture layout. A plain (not interlaced)
// file is read a row at a time as red, green, blue bytes, and each row is
// widened into the picture as it comes, while it is still in the cache;
// libpng's own filler and byte-order steps would be two more passes over
// every row. An interlaced file is read whole with those steps: its rows
// come out as blue, green, red and a zero filler, which is 0x00RRGGBB on
// this little-endian layout.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "decoding/image_backends.h"
#include "decoding/image_stream.h"
#include "decoding/picture.h"

namespace vexo::decoding {

namespace {

void readFromStream(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<ImageStream*>(png_get_io_ptr(png));
    if (stream->read(data, 1, length) != length) png_error(png, "file cut short");
}

void quiet(png_structp, png_const_charp) {}

void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

static_assert(std::endian::native == std::endian::little);

// Widens one row of red, green, blue bytes into 0x00RRGGBB pixels. rgb holds
// one byte more than the row, so that every pixel is one four-byte load: its
// bytes r, g, b, next read as 0xnnBBGGRR, and byte-swapped and shifted they
// are 0x00RRGGBB.
void widenRow(const png_byte* rgb, uint32_t* pixels, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x) {
        uint32_t bytes;
        std::memcpy(&bytes, rgb + 3 * x, sizeof bytes);
        pixels[x] = __builtin_bswap32(bytes) >> 8;
    }
}

// The transformations that turn every colour type and depth into 8-bit
// red, green, blue; for an interlaced file blue, green, red, filler. Alpha is
// dropped, as for every loaded file; a file gamma is corrected for a 2.2
// display, as FreeImage's reader did.
void toPictureLayout(png_structp png, png_infop info, bool interlaced) {
    int colourType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // A palette's transparency table becomes an alpha channel on expansion.
    if ((colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) png_set_strip_alpha(png);
    double gamma = 0;
    if (png_get_valid(png, info, PNG_INFO_gAMA) && png_get_gAMA(png, info, &gamma)) png_set_gamma(png, 2.2, gamma);
    if (interlaced) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
    }
    png_read_update_info(png, info);
}

// Reads the whole file into a new picture. Errors leave by longjmp, so what
// it makes is held by the caller's variables.
void readPicture(png_structp png, png_infop info, PictureMemory memory, SDL_Surface* volatile& picture, volatile bool& tooLarge,
                 std::vector<png_bytep>& rows, std::vector<png_byte>& rgb) {
    png_read_info(png, info);
    uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!pictureSizeAllowed(width, height)) {
        tooLarge = true;
        return;
    }
    bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    toPictureLayout(png, info, interlaced);
    picture = newPicture(static_cast<int>(width), static_cast<int>(height), memory);
    if (!picture || png_get_rowbytes(png, info) != size_t{width} * (interlaced ? 4 : 3)) return;
    auto* pixels = static_cast<png_bytep>(picture->pixels);
    if (interlaced) {
        rows.resize(height);
        for (uint32_t y = 0; y < height; ++y) rows[y] = pixels + y * picture->pitch;
        png_read_image(png, rows.data());
    } else {
        rgb.assign(size_t{width} * 3 + 1, 0);
        for (uint32_t y = 0; y < height; ++y) {
            png_read_row(png, rgb.data(), nullptr);
            widenRow(rgb.data(), reinterpret_cast<uint32_t*>(pixels + y * picture->pitch), width);
        }
    }
    png_read_end(png, nullptr);
}

}  // namespace

DecodedPicture decodeWithLibpng(Bytes bytes, PictureMemory memory) {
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
    std::vector<png_byte> rgb;
    bool whole = setjmp(png_jmpbuf(png)) == 0;
    if (whole) readPicture(png, info, memory, picture, tooLarge, rows, rgb);
    png_destroy_read_struct(&png, &info, nullptr);
    if (whole && picture && !tooLarge) return {picture, false};
    // A picture too large or cut short, or one whose pixels went wrong, is
    // no picture; a file libpng could not even start on is left to FreeImage.
    bool started = picture != nullptr;
    SDL_FreeSurface(picture);
    return {nullptr, tooLarge || started || stream.askedPastEnd()};
}

}  // namespace vexo::decoding
