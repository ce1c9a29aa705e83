#!/usr/bin/env python3
"""Draws the IDE's toolbar and menu icons, its application icon and the About
picture as PNG files into this folder. Pure Python: shapes are sampled 4 x 4
times a pixel for smooth edges."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, size, scale=1.0, samples=4):
        self.size = size
        self.scale = scale  # drawing units -> pixels
        self.samples = samples
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def fill(self, shape, colour, alpha=1.0):
        r, g, b = [((colour >> s) & 0xFF) / 255.0 for s in (16, 8, 0)]
        x0, y0, x1, y1 = shape.bbox()
        k = self.scale
        n = self.samples
        for py in range(max(0, int(y0 * k)), min(self.size, int(math.ceil(y1 * k)) + 1)):
            for px in range(max(0, int(x0 * k)), min(self.size, int(math.ceil(x1 * k)) + 1)):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if shape.contains((px + (sx + 0.5) / n) / k, (py + (sy + 0.5) / n) / k):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (n * n)
                dr, dg, db, da = self.px[py][px]
                oa = a + da * (1 - a)
                if oa <= 0:
                    continue
                blend = lambda s, d: (s * a + d * da * (1 - a)) / oa
                self.px[py][px] = (blend(r, dr), blend(g, dg), blend(b, db), oa)

    def save(self, name):
        rows = b""
        for row in self.px:
            rows += b"\0" + bytes(
                int(round(max(0.0, min(1.0, c)) * 255)) for p in row for c in p)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(rows, 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(png)


class Polygon:
    def __init__(self, points):
        self.points = points

    def bbox(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def contains(self, x, y):
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


class Circle:
    def __init__(self, cx, cy, r, inner=0.0):
        self.cx, self.cy, self.r, self.inner = cx, cy, r, inner

    def bbox(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r

    def contains(self, x, y):
        d = (x - self.cx) ** 2 + (y - self.cy) ** 2
        return self.inner ** 2 <= d <= self.r ** 2


class Union:
    def __init__(self, *shapes):
        self.shapes = shapes

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))

    def contains(self, x, y):
        return any(s.contains(x, y) for s in self.shapes)


class Arc:
    """A ring segment from angle a0 to a1 (degrees, counter-clockwise, y down)."""

    def __init__(self, cx, cy, r, inner, a0, a1):
        self.ring = Circle(cx, cy, r, inner)
        self.a0, self.a1 = a0, a1

    def bbox(self):
        return self.ring.bbox()

    def contains(self, x, y):
        if not self.ring.contains(x, y):
            return False
        a = math.degrees(math.atan2(self.ring.cy - y, x - self.ring.cx)) % 360
        return (a - self.a0) % 360 <= (self.a1 - self.a0) % 360


def rect(x0, y0, x1, y1):
    return Polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return Polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def rounded(x0, y0, x1, y1, r):
    return Union(rect(x0 + r, y0, x1 - r, y1), rect(x0, y0 + r, x1, y1 - r),
                 Circle(x0 + r, y0 + r, r), Circle(x1 - r, y0 + r, r),
                 Circle(x0 + r, y1 - r, r), Circle(x1 - r, y1 - r, r))


OUTLINE = 0x404850


def page(c, x0, y0, x1, y1, fold=4):
    c.fill(Polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]), OUTLINE)
    c.fill(Polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
                    (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)]), 0xFFFFFF)
    c.fill(Polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), 0xB0B8C0)


def icon(name, draw):
    c = Canvas(16)
    draw(c)
    c.save(name + ".png")


def draw_new(c):
    page(c, 3, 1, 13, 15)
    c.fill(Circle(12, 12, 3.2), 0xF0B000)
    c.fill(line(12, 9.8, 12, 14.2, 1.2), 0xFFFFFF)
    c.fill(line(9.8, 12, 14.2, 12, 1.2), 0xFFFFFF)


def draw_open(c):
    c.fill(Polygon([(1, 3), (6, 3), (7.5, 4.5), (14, 4.5), (14, 13), (1, 13)]), 0xB07810)
    c.fill(Polygon([(3, 7), (15.5, 7), (13.5, 13), (1, 13)]), 0xF4C040)


def floppy(c):
    c.fill(rounded(1.5, 1.5, 14.5, 14.5, 1.2), 0x2858A8)
    c.fill(rect(4, 1.5, 12, 6), 0xE8EEF4)
    c.fill(rect(9.5, 2.3, 11, 5.2), 0x2858A8)
    c.fill(rect(3.5, 9, 12.5, 14.5), 0xFFFFFF)
    c.fill(rect(4.5, 10.5, 11.5, 11.2), 0x9098A0)
    c.fill(rect(4.5, 12.3, 11.5, 13), 0x9098A0)


def draw_save(c):
    floppy(c)


def draw_saveas(c):
    floppy(c)
    c.fill(line(8.5, 14.8, 15, 8.3, 2.6), 0x303030)
    c.fill(line(9, 14.3, 14.5, 8.8, 1.6), 0xF08020)
    c.fill(Polygon([(7.2, 16), (8, 13.3), (9.9, 15.2)]), 0x303030)


def draw_quit(c):
    c.fill(Circle(8, 8, 7), 0xC02020)
    c.fill(Circle(8, 8, 6), 0xE04040)
    c.fill(line(5, 5, 11, 11, 2), 0xFFFFFF)
    c.fill(line(11, 5, 5, 11, 2), 0xFFFFFF)


def draw_cut(c):
    c.fill(line(5, 1, 10.5, 10, 1.5), 0x808890)
    c.fill(line(11, 1, 5.5, 10, 1.5), 0x606870)
    c.fill(Circle(4.5, 12, 2.8, 1.5), 0xC03030)
    c.fill(Circle(11.5, 12, 2.8, 1.5), 0xC03030)


def draw_copy(c):
    page(c, 1, 1, 10, 12, 3)
    page(c, 6, 4, 15, 15, 3)
    for y in (8, 10, 12):
        c.fill(rect(8, y, 13, y + 0.8), 0x90A0B0)


def draw_paste(c):
    c.fill(rounded(2, 2.5, 14, 15, 1), 0x9A6A30)
    c.fill(rect(4, 4.5, 12, 14), 0xFFFFFF)
    c.fill(rounded(5.5, 1, 10.5, 4.5, 0.8), 0x606870)
    for y in (7, 9, 11):
        c.fill(rect(5.5, y, 10.5, y + 0.8), 0x90A0B0)


def draw_undo(c):
    c.fill(Arc(9, 9.5, 5.5, 3.3, 270, 150), 0x2868C0)
    c.fill(Polygon([(0.8, 6.2), (6.8, 2.2), (6.8, 10.2)]), 0x2868C0)


def draw_search(c):
    c.fill(line(10, 10, 14.5, 14.5, 2.6), 0x705030)
    c.fill(Circle(6.5, 6.5, 5.5), 0x404850)
    c.fill(Circle(6.5, 6.5, 4.2), 0xC8E4FF)
    c.fill(Arc(6.5, 6.5, 3.4, 2.6, 100, 170), 0xFFFFFF)


def gear(c, cx, cy, r, colour, hole):
    teeth = []
    for k in range(8):
        a = math.radians(k * 45)
        teeth.append(line(cx, cy, cx + math.cos(a) * r, cy + math.sin(a) * r, r * 0.42))
    c.fill(Union(Circle(cx, cy, r * 0.78), *teeth), colour)
    c.fill(Circle(cx, cy, r * 0.32), hole)


def draw_compile(c):
    c.fill(Polygon([(8, 1), (15, 4.5), (15, 12), (8, 15.5), (1, 12), (1, 4.5)]), 0x8A5A20)
    c.fill(Polygon([(8, 1), (15, 4.5), (8, 8), (1, 4.5)]), 0xD8A050)
    c.fill(Polygon([(8, 8), (15, 4.5), (15, 12), (8, 15.5)]), 0xB07830)
    c.fill(Polygon([(3.5, 3.3), (10.5, 6.8), (12.5, 5.8), (5.5, 2.3)]), 0xF0D090)


def draw_run(c):
    c.fill(Circle(8, 8, 7.2), 0x1E8A30)
    c.fill(Polygon([(5.8, 4), (12.2, 8), (5.8, 12)]), 0xFFFFFF)


def draw_stop(c):
    c.fill(Circle(8, 8, 7.2), 0xC02820)
    c.fill(rect(5, 5, 11, 11), 0xFFFFFF)


def draw_redo(c):
    c.fill(Arc(7, 9.5, 5.5, 3.3, 30, 270), 0x2868C0)
    c.fill(Polygon([(15.2, 6.2), (9.2, 2.2), (9.2, 10.2)]), 0x2868C0)


def draw_reference(c):
    c.fill(Circle(8, 8, 7.2), 0x2868C0)
    c.fill(Circle(8, 4.4, 1.3), 0xFFFFFF)
    c.fill(rect(6.9, 6.6, 9.1, 12.4), 0xFFFFFF)


def draw_options(c):
    gear(c, 8, 8, 7, 0x5A6470, 0xFFFFFF)


def draw_font(c):
    c.fill(line(2, 14, 6.5, 2, 2.2), 0x202830)
    c.fill(line(11, 14, 6.5, 2, 2.2), 0x202830)
    c.fill(rect(4, 9, 9, 10.6), 0x202830)
    c.fill(Circle(12.5, 12, 2.6, 1.3), 0xC03030)
    c.fill(rect(14, 9.4, 15.2, 14.6), 0xC03030)


def draw_color(c):
    c.fill(Circle(8, 8, 7.2), 0x806040)
    c.fill(Circle(8, 8, 6.2), 0xF4E8D0)
    c.fill(Circle(10, 11, 1.8), 0x806040)
    for (x, y, col) in ((5, 5, 0xE02020), (9, 4, 0x2060E0), (12.2, 7, 0x20A040), (4.5, 9.5, 0xF0C000)):
        c.fill(Circle(x, y, 1.5), col)


def draw_about(c):
    c.fill(Circle(8, 8, 7.2), 0x2858A8)
    c.fill(Circle(8, 4.6, 1.3), 0xFFFFFF)
    c.fill(rounded(6.8, 6.8, 9.2, 12.8, 0.6), 0xFFFFFF)


def draw_logo(c, unit):
    """The VEXO mark on a canvas whose drawing units span 0..unit."""
    s = unit / 64.0
    c.fill(rounded(2 * s, 2 * s, 62 * s, 62 * s, 12 * s), 0x4A2A8A)
    c.fill(rounded(5 * s, 5 * s, 59 * s, 59 * s, 10 * s), 0x6A3AB8)
    c.fill(Polygon([(14 * s, 14 * s), (23 * s, 14 * s), (32 * s, 38 * s), (41 * s, 14 * s),
                    (50 * s, 14 * s), (36 * s, 50 * s), (28 * s, 50 * s)]), 0xFFFFFF)
    c.fill(Circle(47 * s, 46 * s, 6 * s), 0x40D060)


def draw_about_picture():
    size = 378
    c = Canvas(size, scale=1.0, samples=2)
    for y in range(0, size, 6):  # night sky, lighter towards the horizon
        t = y / size
        col = (int(20 + 40 * t) << 16) | (int(16 + 30 * t) << 8) | int(60 + 90 * t)
        c.fill(rect(0, y, size, y + 6), col)
    for (x, y, r) in ((40, 50, 2.5), (90, 30, 1.8), (300, 40, 2.2), (340, 90, 1.6), (250, 70, 1.4),
                      (60, 120, 1.5), (150, 20, 1.6), (200, 45, 1.2), (320, 150, 1.8)):
        c.fill(Circle(x, y, r), 0xFFF4C0)
    c.fill(Circle(310, 70, 26), 0xF4E8B0)
    c.fill(Circle(298, 62, 24), 0x1A144A)
    c.fill(rect(0, 270, size, size), 0x2A1A50)
    for k in range(-8, 9):  # the floor grid
        c.fill(line(189 + k * 12, 270, 189 + k * 60, size, 1.6), 0xC040C0, 0.7)
    for y in (276, 288, 304, 326, 356):
        c.fill(rect(0, y, size, y + 1.6), 0xC040C0, 0.7)
    c.fill(Polygon([(70, 80), (122, 80), (189, 230), (256, 80), (308, 80), (214, 292), (164, 292)]),
           0x301060)
    c.fill(Polygon([(80, 72), (128, 72), (189, 214), (250, 72), (298, 72), (210, 280), (168, 280)]),
           0xFF9A20)
    c.fill(Polygon([(80, 72), (128, 72), (189, 214), (250, 72), (298, 72), (292, 86), (256, 86),
                    (189, 240), (122, 86), (86, 86)]), 0xFFD060)
    c.fill(Circle(300, 230, 22), 0x40D060)
    c.fill(Circle(293, 222, 7), 0xB0FFC0)
    c.save("about.png")


def main():
    for name, draw in (("new", draw_new), ("open", draw_open), ("save", draw_save),
                       ("saveas", draw_saveas), ("quit", draw_quit), ("cut", draw_cut),
                       ("copy", draw_copy), ("paste", draw_paste), ("undo", draw_undo),
                       ("search", draw_search), ("compile", draw_compile), ("run", draw_run),
                       ("stop", draw_stop), ("redo", draw_redo), ("reference", draw_reference),
                       ("options", draw_options), ("font", draw_font), ("color", draw_color),
                       ("about", draw_about)):
        icon(name, draw)
    logo = Canvas(64)
    draw_logo(logo, 64)
    logo.save("vexo-ide.png")
    draw_about_picture()


if __name__ == "__main__":
    main()
