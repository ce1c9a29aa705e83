// The graphics engine's state and its fatal-error routine. The state exists
// once per process; every engine module reads and writes it here.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdlmonofonts.h"

namespace vexo::engine {

struct TColour {
    uint8_t r, g, b;
};

enum TCursor : uint8_t { ctBlock = 0, ctVertical = 1, ctHorizontal = 2 };

// Window and screen.
inline bool windowOpen = false;
inline bool windowed = false;
inline SDL_Surface* screenSurface = nullptr;
inline int16_t windowWidth = 0;
inline int16_t windowHeight = 0;
inline int16_t windowDepth = 0;

// Colours and drawing.
inline TColour drawColour{255, 255, 255};
inline TColour backColour{0, 0, 0};
inline TColour keyColour{255, 0, 255};
inline bool colourKeyOn = true;
inline uint8_t drawAlpha = 255;

// Images and drawing targets.
inline bool drawToImage = false;
inline SDL_Surface* targetSurface = nullptr;
inline bool imageCreated = false;
inline SDL_Surface* lastLoadedSurface = nullptr;
inline uint32_t keyPixel = 0;

// Input.
inline SDL_Event eventRecord{};
inline int32_t mouseX = 0, mouseY = 0, mouseButtons = 0;
inline SDL_Joystick* joystick = nullptr;
inline TCursor cursorType = ctBlock;

// Sound.
inline Mix_Chunk* lastSound = nullptr;
inline Mix_Music* lastMusic = nullptr;

// Fonts.
inline std::unique_ptr<TMonoFontSheet> monoFont;
inline bool monoFontLoaded = false;

// Bitmap fonts and tilesets, numbered by their index from 0; entries are only
// appended, and closewindow empties the table.
using TFaceCells = std::array<int32_t, 256>;
struct TBitmapFont {
    SDL_Surface* sheet = nullptr;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    std::string face;
    int32_t lines = 0;
    int32_t rows = 0;
    bool engineSheet = false;  // loaded by the engine, which frees it
    TFaceCells cells{};        // for each byte, the 0-based cell the face names last, or -1
};
inline std::vector<TBitmapFont> fontTable;
inline int32_t fontCount = 0;

// Frame timer.
inline int32_t frameInterval = 16;
inline uint32_t nextFrameTick = 0;

// Sprite animations: parallel arrays indexed by the animation number, each
// as long as animationCount. The sheets are the engine's own copies.
struct TAnimation {
    std::vector<int32_t> lines;
    std::vector<int32_t> rows;
    std::vector<int32_t> frameWidth;
    std::vector<int32_t> frameHeight;
    std::vector<int32_t> speed;
    std::vector<int32_t> frame;
    std::vector<int32_t> direction;
    int32_t animationCount = 0;
    std::vector<SDL_Surface*> sheet;
    std::vector<double> timer;
};
inline TAnimation animation;

// The fatal-error codes.
enum EngineErrorCode : int16_t {
    errNoWindow = -1,
    errImage = -2,
    errSound = -3,
    errTwoWindows = -5,
    errBmpFont = -7,
    errNoImageCreated = -8,
    errInputOnImage = -9,
    errNoAnimation = -10,
    errNoMonoFont = -11,
};

// The message of a code of the table, or nullptr.
const char* engineErrorMessage(int16_t code);

// Writes the code's message, closes the window (except for -1) and ends the
// process with status 0. Returns, doing nothing, for a code not in the table.
void engineError(int16_t code);

// Raises -1 when no window is open.
void requireWindow();

// The drawing destination: the target image while image drawing is on.
inline SDL_Surface* drawingSurface() { return drawToImage ? targetSurface : screenSurface; }

}  // namespace vexo::engine
