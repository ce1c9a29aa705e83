// The window and the screen: opening, closing, modes, caption, colours,
// clearing and showing.
#pragma once

#include <cstdint>
#include <string>

namespace vexo::engine {

void openwindow(int32_t width, int32_t height, int32_t depth, const std::string& caption);
void closewindow();
void resizewindow(int32_t width, int32_t height);
void togglefullscreen();
void setcaption(const std::string& caption);
void colour(int32_t r, int32_t g, int32_t b);
void backcolour(int32_t r, int32_t g, int32_t b);
void clearscreen();
void redraw();
void alphachannel(int32_t alpha);
int32_t screenwidth();
int32_t screenheight();
std::string ostype();

// Called at the end of every redraw, once a frame is shown (the debugger's
// "next frame"); nothing is called until one is set.
void setFrameShownNotice(void (*notice)());

}  // namespace vexo::engine
