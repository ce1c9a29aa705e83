/*
 * Decodes a whole GIF with giflib and copies it into a GifFilm. A failed open or decode returns a
 * fault and no frames, and the handle is closed on both paths after a successful open. Each frame
 * keeps its own raster, not laid over earlier frames.
 */
#include "gif_reader.h"

#include <gif_lib.h>

namespace vexo::test {

GifFilm readGif(const std::filesystem::path& path) {
    GifFilm film;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
        film.fault = GifErrorString(error);
        return film;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        film.fault = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return film;
    }
    film.width = gif->SWidth;
    film.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GifFrame frame;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) frame.delay = control.DelayTime;
        // A frame's own colour map wins over the film's shared one; an index outside the map
        // becomes black.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int p = 0; p < frame.width * frame.height; ++p) {
            int index = image.RasterBits[p];
            GifColorType c = map && index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
            frame.pixels.push_back({c.Red, c.Green, c.Blue});
        }
        film.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return film;
}

}  // namespace vexo::test
