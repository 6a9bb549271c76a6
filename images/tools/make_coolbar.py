#!/usr/bin/env python3
"""Writes coolbar.xpm: the stone texture behind the tool bar, 128 x 60, 16 colours.

A silver ground strewn with small grey specks, a few white dots at the top left and a broad vein of
white dots from the upper right towards the lower middle. The cool bar repeats it side by side, so
every position is taken modulo the width and the tile joins itself seamlessly; only the upper 35
rows show on the band, so the vein and the specks are dense enough there. A fixed seed keeps the
file stable from run to run.

Run from anywhere: python3 images/tools/make_coolbar.py
"""

import math
import os
import random

import xpm

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.dirname(HERE)

WIDTH, HEIGHT = 128, 60
SILVER = (192, 192, 192)
GREYS = [(v, v, v) for v in (96, 112, 128, 144, 160, 176, 184, 200, 208, 216, 224, 232, 240,
                             248, 255)]
PALETTE = [SILVER] + GREYS


def main():
    rnd = random.Random(1998)
    img = [[SILVER] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, v):
        if 0 <= y < HEIGHT:
            img[y][x % WIDTH] = (v, v, v)

    def grey(x, y):
        return img[y][x % WIDTH][0] if 0 <= y < HEIGHT else None

    # Faint mottling: single pixels a shade off the ground.
    for _ in range(260):
        put(rnd.randrange(WIDTH), rnd.randrange(HEIGHT), rnd.choice((176, 184, 200, 208)))

    # Grey specks: a dark core with lighter pixels beside it.
    for _ in range(170):
        x, y = rnd.randrange(WIDTH), rnd.randrange(HEIGHT)
        put(x, y, rnd.choice((112, 128, 128, 144)))
        for dx, dy in rnd.sample([(1, 0), (0, 1), (-1, 0), (0, -1), (1, 1)], rnd.randrange(0, 3)):
            if grey(x + dx, y + dy) == 192:
                put(x + dx, y + dy, rnd.choice((144, 160, 176)))

    # The vein: a band about 14 pixels wide along a slightly wavy line.
    x0, y0, x1, y1 = 122.0, -4.0, 58.0, 64.0
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = (y1 - y0) / length, -(x1 - x0) / length
    for y in range(HEIGHT):
        for x in range(WIDTH):
            best = None
            for shift in (-WIDTH, 0, WIDTH):
                px, py = x + shift - x0, y - y0
                along = (px * (x1 - x0) + py * (y1 - y0)) / length
                off = px * nx + py * ny - 2.2 * math.sin(along / 9.0)
                if best is None or abs(off) < abs(best):
                    best = off
            half = 7.5
            if abs(best) < half:
                p = 0.42 * (1.0 - (abs(best) / half) ** 2)
                if rnd.random() < p:
                    put(x, y, rnd.choice((255, 255, 248, 240, 232)))
                elif rnd.random() < 0.06:
                    put(x, y, 216)

    # A few white dots near the top left corner.
    for _ in range(14):
        put(rnd.randrange(1, 20), rnd.randrange(0, 12), rnd.choice((255, 248, 232)))

    keys = xpm.keys(len(PALETTE))
    key_of = dict(zip(PALETTE, keys))
    rows = ["".join(key_of[p] for p in row) for row in img]
    xpm.write(os.path.join(IMAGES, "coolbar.xpm"), "coolbar", rows, list(zip(keys, PALETTE)),
              "stone texture of the cool bar; tiles left to right")
    silver = sum(row.count(SILVER) for row in img) / (WIDTH * HEIGHT)
    print("silver share %.3f" % silver)


if __name__ == "__main__":
    main()
