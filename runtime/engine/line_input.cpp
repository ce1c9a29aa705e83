/*
 * Runs a one-line text editor inside the window: runLineInput restores the saved screen, polls a
 * key, applies it, draws text and cursor and shows the frame, until an Enter key arrives.
 * applyLineKey changes the LineEdit with the help of typedText, while the caller's style measures
 * and draws. As the picture is rebuilt from SavedScreen in each pass, a dropped character or
 * hidden cursor needs no erasing.
 */
#include "engine/line_input.h"

#include <SDL/SDL.h>

#include "engine/engine_error.h"
#include "engine/images.h"
#include "engine/live_handles.h"
#include "engine/input.h"
#include "engine/input_source.h"
#include "engine/primitives.h"
#include "engine/timing.h"
#include "engine/vexoengine.h"
#include "engine/window.h"
#include "host/numbers.h"
#include "host/text.h"

namespace vexo::engine {

using host::wrappingAdd;

namespace {

constexpr int32_t keyBackspace = 8;
constexpr int32_t keyReturn = 13;
constexpr int32_t keySpace = 32;
constexpr int32_t keyKeypad0 = 256;
constexpr int32_t keyKeypad9 = 265;
constexpr int32_t keyKeypadPeriod = 266;
constexpr int32_t keyKeypadPlus = 270;
constexpr int32_t keyKeypadEnter = 271;
constexpr int32_t keyRightShift = 303;
constexpr int32_t keyLeftShift = 304;
constexpr uint32_t blinkInterval = 600;

// The screen as it was when the input began, kept exactly: no colour key and
// full opacity, so pixels of the key colour and a drawing alpha below 255
// leave it unchanged when it is put back.
class SavedScreen {
public:
    SavedScreen() {
        // The colour key flag is global, so it is switched off just for the grab and set back at
        // once; later grabs then see the script's own setting.
        bool keyOn = colourKeyOn;
        colourKeyOn = false;
        image_ = grabimage(0, 0, windowWidth, windowHeight);
        colourKeyOn = keyOn;
    }
    ~SavedScreen() { releaseImage(image_); }
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

    void putBack() const {
        if (!image_ || !screenSurface) return;
        // Flag 0 turns alpha blending off for this image, so the blit copies its pixels instead of
        // mixing them.
        SDL_SetAlpha(image_, 0, SDL_ALPHA_OPAQUE);
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(image_, nullptr, screenSurface, &at);
    }

private:
    SDL_Surface* image_ = nullptr;
};

}  // namespace

void refuseInputOnImage() {
    if (drawToImage) engineError(errInputOnImage);
}

std::string typedText(int32_t key, bool shift) {
    std::string keychar = host::chr(key);
    if (key >= 'a' && key <= 'z') return shift ? host::uppercase(keychar) : keychar;
    if (key == keySpace) return keychar;
    if (key >= 33 && key <= 65) return keychar;
    if (key >= keyKeypad0 && key <= keyKeypad9) return std::string(1, static_cast<char>('0' + (key - keyKeypad0)));
    // Keys 266 to 270 index the five characters in order: 269 gives index 3, the minus sign.
    // Keypad Enter, 271, falls just outside and types nothing.
    if (key >= keyKeypadPeriod && key <= keyKeypadPlus) return std::string(1, "./*-+"[key - keyKeypadPeriod]);
    return std::string();
}

void applyLineKey(LineEdit& line, int32_t key, bool shift, int32_t maxlength,
                  const std::function<int32_t(const std::string&)>& characterWidth) {
    if (key == keyBackspace) {
        if (line.text.empty()) return;
        std::string dropped = line.text.substr(line.text.size() - 1);
        line.text.pop_back();
        line.cursorX = wrappingAdd(line.cursorX, -characterWidth(dropped));
        return;
    }
    std::string typed = typedText(key, shift);
    if (typed.empty()) return;
    // Widened to 64 bits so that subtracting 1 cannot overflow at the lowest int32_t. With
    // maxlength 3, a text of 2 still takes a character and one of 3 does not; zero or less takes
    // none.
    bool room = static_cast<int64_t>(line.text.size()) <= static_cast<int64_t>(maxlength) - 1;
    if (!room) return;
    line.text += typed;
    line.cursorX = wrappingAdd(line.cursorX, characterWidth(typed));
}

void drawCellCursor(int32_t cx, int32_t cy, int32_t w, int32_t h) {
    switch (cursorType) {
        case ctBlock:
            fillbox(cx, cy, wrappingAdd(cx, w), wrappingAdd(cy, h));
            break;
        case ctVertical:
            drawBarCursor(cx, cy, h);
            break;
        case ctHorizontal:
            line(cx, wrappingAdd(cy, h), wrappingAdd(cx, w), wrappingAdd(cy, h));
            line(cx, wrappingAdd(cy, h - 1), wrappingAdd(cx, w), wrappingAdd(cy, h - 1));
            break;
    }
}

void drawBarCursor(int32_t cx, int32_t cy, int32_t h) {
    line(cx, cy, cx, wrappingAdd(cy, h));
    line(wrappingAdd(cx, 1), cy, wrappingAdd(cx, 1), wrappingAdd(cy, h));
}

std::string runLineInput(int32_t x, int32_t y, int32_t maxlength, const LineInputStyle& style) {
    requireWindow();
    SavedScreen saved;
    LineEdit edit{std::string(), x};
    uint32_t lastToggle = 0;
    bool cursorVisible = true;
    int32_t key = 0;
    do {
        clearscreen();
        saved.putBack();
        key = getkey();
        style.characterWidth(host::chr(key));
        // In a live run getkey has just pumped the events, so the key table is up to date when
        // shift is looked up.
        bool shift = keystate(keyRightShift) || keystate(keyLeftShift);
        applyLineKey(edit, key, shift, maxlength, style.characterWidth);
        style.drawText(x, y, edit.text);
        uint32_t now = source::ticks();
        // Unsigned subtraction keeps the interval right when the tick count wraps: from 4294967000
        // to 304 is 600, enough to toggle.
        if (now - lastToggle >= blinkInterval) {
            lastToggle = now;
            cursorVisible = !cursorVisible;
        }
        if (cursorVisible) style.drawCursor(edit.cursorX, y);
        wait(timeleft());
        redraw();
    } while (key != keyReturn && key != keyKeypadEnter);
    // The last pass may have drawn the cursor, so the screen is restored once more before the
    // finished text goes on it.
    saved.putBack();
    style.drawText(x, y, edit.text);
    redraw();
    return edit.text;
}

}  // namespace vexo::engine
