// The drawing primitives: thin layers over SDL_gfx that draw in the current
// drawing colour and alpha on the drawing destination. Every operation takes
// converted integers and narrows them to SDL_gfx's signed 16-bit coordinates.
#pragma once

#include <cstdint>

namespace vexo::engine {

void dot(int32_t x, int32_t y);
void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void aaline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void circle(int32_t x, int32_t y, int32_t radius);
void aacircle(int32_t x, int32_t y, int32_t radius);
void fillcircle(int32_t x, int32_t y, int32_t radius);
void ellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius);
void aaellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius);
void fillellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius);
void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void fillbox(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Corner, width and height: the second corner is (x1 + w, y1 + h).
void rectangle(int32_t x1, int32_t y1, int32_t w, int32_t h);
void fillrectangle(int32_t x1, int32_t y1, int32_t w, int32_t h);
void pie(int32_t x, int32_t y, int32_t rad, int32_t start, int32_t end);
void fillpie(int32_t x, int32_t y, int32_t rad, int32_t start, int32_t end);
void triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
void aatriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
void filltriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);

// The low 16 bits of a converted integer, read as signed: 40000 gives -25536.
constexpr int16_t toCoordinate(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

}  // namespace vexo::engine
