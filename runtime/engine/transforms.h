// Image transforms: mirrored, scaled and rotated copies of an image, each a
// new keyed image in the display format. A null source gives a null image,
// and so does a source or result taller or wider than 32767 pixels.
#pragma once

#include <SDL/SDL.h>

namespace vexo::engine {

SDL_Surface* fliphorizontal(SDL_Surface* srcimage);
SDL_Surface* aafliphorizontal(SDL_Surface* srcimage);
SDL_Surface* flipvertical(SDL_Surface* srcimage);
SDL_Surface* aaflipvertical(SDL_Surface* srcimage);
SDL_Surface* zoomimage(SDL_Surface* srcimage, double x, double y);
SDL_Surface* aazoomimage(SDL_Surface* srcimage, double x, double y);
SDL_Surface* rotateimage(SDL_Surface* srcimage, double angle, double zoom);
SDL_Surface* aarotateimage(SDL_Surface* srcimage, double angle, double zoom);

}  // namespace vexo::engine
