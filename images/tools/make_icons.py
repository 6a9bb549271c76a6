#!/usr/bin/env python3
"""Writes stickynote.xpm (the application's icon and the About picture) and sheet.xpm.

Both are 32 x 32 with at most 256 colours and a transparent background: a yellow sticky note,
slightly tilted, pinned at its upper left by a red pushpin; and a light-blue sheet of text lying
diagonally with a green corner at its top. stickynote.svg draws the same note by hand for the
larger icon sizes; keep the two alike.

Run from anywhere: python3 images/tools/make_icons.py
"""

import math
import os

import raster
import xpm

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.dirname(HERE)
SIZE = 32


def folded(du, dv, fold):
    """Where a corner is folded in: 'cut' inside the corner's triangle, 'flap' on the triangle
    folded back over the sheet, None elsewhere; du, dv are the distances from the corner."""
    if du + dv < fold:
        return "cut"
    if du <= fold and dv <= fold:
        return "flap"
    return None


def sticky_note():
    cx, cy, half, tilt = 17.0, 17.4, 11.8, 7.0   # the note's centre, half side, tilt in degrees
    top_light, bottom = (255, 241, 118), (250, 208, 48)
    edge = (196, 146, 18)
    ink = (150, 110, 40)
    curl = 6.0                                    # the lower right corner is folded in this far

    def local(x, y):
        u, v = raster.rotate(x, y, cx, cy, tilt)
        return u + half, v + half                 # 0..2*half from the note's top left corner

    def on_note(u, v):
        side = 2 * half
        return 0 <= u <= side and 0 <= v <= side and folded(side - u, side - v, curl) != "cut"

    def note(x, y):
        u, v = local(x, y)
        side = 2 * half
        if not on_note(u, v):
            return None
        du, dv = side - u, side - v
        part = folded(du, dv, curl)
        if min(u, v, du, dv) < 0.75 or (du + dv - curl) < 0.9:
            return edge
        if part == "flap":
            if min(curl - du, curl - dv) < 0.7:
                return edge
            return raster.mix((255, 250, 200), (238, 204, 80), (du + dv - curl) / curl)
        c = raster.mix(top_light, bottom, v / side)
        if 0 <= du + dv - curl < 2.2 and du <= curl + 1.5 and dv <= curl + 1.5:
            c = raster.mix(c, edge, 0.35)         # shadow under the turned corner
        for line_v, start, end in ((10.5, 4.5, 19.0), (14.5, 4.5, 18.0), (18.5, 4.5, 12.0)):
            if abs(v - line_v) < 0.55 and start <= u <= end:
                return raster.mix(c, ink, 0.55)
        return c

    pin_u, pin_v = 4.6, 4.6                       # the pin's place on the note
    a = math.radians(tilt)
    du, dv = pin_u - half, pin_v - half
    px = cx + du * math.cos(a) - dv * math.sin(a)
    py = cy + du * math.sin(a) + dv * math.cos(a)

    def pin_shadow(x, y):
        if not on_note(*local(x, y)):
            return None
        d = math.hypot(x - (px + 2.4), y - (py + 2.8))
        if d < 4.2:
            return raster.mix((190, 144, 26), (232, 190, 54), d / 4.2)
        return None

    def pin_base(x, y):
        # the wide lower part of the pin, seen below the head
        d = math.hypot((x - (px + 0.9)) / 1.0, (y - (py + 1.1)) / 1.0)
        if d > 4.4:
            return None
        if d > 3.5:
            return (120, 0, 0)
        return raster.mix((196, 20, 20), (150, 0, 0), d / 3.5)

    def pin_head(x, y):
        d = math.hypot(x - (px - 0.5), y - (py - 0.6))
        if d > 3.3:
            return None
        hl = math.hypot(x - (px - 1.6), y - (py - 1.8))
        if hl < 1.0:
            return (255, 240, 236)
        c = raster.mix((255, 120, 104), (222, 24, 24), hl / 3.0)
        if d > 2.6:
            c = raster.mix(c, (150, 0, 0), (d - 2.6) / 0.7)
        return c

    return [note, pin_shadow, pin_base, pin_head]


def sheet():
    cx, cy, w, h, turn = 16.0, 16.5, 17.5, 23.5, -45.0
    paper, paper_low, outline = (204, 230, 255), (160, 200, 242), (46, 92, 160)
    dots = (22, 34, 90)
    green, green_light, green_edge = (54, 168, 60), (140, 224, 120), (18, 100, 30)
    fold = 6.5                                    # the dog-ear at the top corner
    a = math.radians(turn)

    def local(x, y):
        u, v = raster.rotate(x, y, cx, cy, turn)
        return u + w / 2, v + h / 2               # 0..w across, 0..h down the sheet

    def pixel_of(u, v):
        du, dv = u - w / 2, v - h / 2
        return (math.floor(cx + du * math.cos(a) - dv * math.sin(a)),
                math.floor(cy + du * math.sin(a) + dv * math.cos(a)))

    # The text: whole pixels along each line, so the dots stay crisp at this size.
    text = set()
    step = math.sqrt(2)                           # one pixel along a diagonal
    words = ((4, 3, 5), (6, 5), (3, 5, 3), (5, 6), (4, 3))
    for row, lengths in enumerate(words):
        line_v = 3.4 + row * 3 * step
        end = w - 2.5 if line_v > fold + 1.0 else w - fold - 1.2
        u = 2.6
        for length in lengths:
            for _ in range(length):
                if u <= end:
                    text.add(pixel_of(u, line_v))
                u += step
            u += step                             # the blank between two words

    def page(x, y):
        u, v = local(x, y)
        if not (0 <= u <= w and 0 <= v <= h):
            return None
        du, dv = w - u, v                         # from the top right corner
        part = folded(du, dv, fold)
        if part == "cut":
            return None
        if part == "flap":
            if min(fold - du, fold - dv) < 0.8 or du + dv - fold < 0.8:
                return green_edge
            return raster.mix(green_light, green, (du + dv - fold) / fold)
        if min(u, v, w - u, h - v) < 0.85 or (du + dv - fold) < 0.85:
            return outline
        if (math.floor(x), math.floor(y)) in text:
            return dots
        return raster.mix(paper, paper_low, v / h)

    return [page]


def main():
    for name, layers in (("stickynote", sticky_note()), ("sheet", sheet())):
        pixels = raster.limit_colours(raster.render(SIZE, layers))
        palette, rows = raster.to_xpm_rows(pixels)
        xpm.write(os.path.join(IMAGES, name + ".xpm"), name, rows, palette)
        print(name, len(palette), "colours")


if __name__ == "__main__":
    main()
