#!/usr/bin/env python3
"""Writes zoomin.xpm, zoomout.xpm and copy.xpm: the tool bar's button pictures.

Each picture is 32 x 16: the enabled picture on the left, the disabled one on the right. The
enabled pictures are drawn below by hand; the disabled ones are made from them: every line pixel
turns dark grey and casts a white pixel one step down and right, fills are dropped. Olive is the
transparent colour (the button takes it from the bottom left pixel), so it stays a real colour.

Run from anywhere: python3 images/tools/make_buttons.py
"""

import os

import xpm

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.dirname(HERE)

# The 16-colour VGA palette, keyed by the letters used in the drawings below.
PALETTE = [
    ("#", (0, 0, 0)),        # black
    ("m", (128, 0, 0)),      # maroon
    ("g", (0, 128, 0)),      # green
    (".", (128, 128, 0)),    # olive: transparent
    ("n", (0, 0, 128)),      # navy
    ("p", (128, 0, 128)),    # purple
    ("t", (0, 128, 128)),    # teal
    ("s", (192, 192, 192)),  # silver
    ("+", (128, 128, 128)),  # gray
    ("r", (255, 0, 0)),      # red
    ("l", (0, 255, 0)),      # lime
    ("y", (255, 255, 0)),    # yellow
    ("b", (0, 0, 255)),      # blue
    ("f", (255, 0, 255)),    # fuchsia
    ("a", (0, 255, 255)),    # aqua
    ("w", (255, 255, 255)),  # white
]

ZOOM_IN = """
................
...+#####+......
..##wswsw##.....
.+#wswswsw#+....
.#wswsrswsw#....
.#swswrwsws#....
.#wsrrrrrsw#....
.#swswrwsws#....
.#wswsrsws+#....
.+#wswsws+#+....
..##wsw++##yy...
...+#####+yyy#..
..........yy###.
...........#####
............####
.............###
"""

ZOOM_OUT = """
................
...+#####+......
..##wswsw##.....
.+#wswswsw#+....
.#wswswswsw#....
.#swswswsws#....
.#wsrrrrrsw#....
.#swswswsws#....
.#wswswsws+#....
.+#wswsws+#+....
..##wsw++##yy...
...+#####+yyy#..
..........yy###.
...........#####
............####
.............###
"""

COPY = """
######..........
#wwww##..rrrr...
#w##w#w#.rrrrr..
#wwww####...rr..
#w#####w#...rr..
#wwwwwww#.rrrrrr
#w####ww#..rrrr.
#wwwww#++#..rr..
#wwww##++#######
#wwww#y++yyyyyy#
######ywwwwwwwy#
.....#ywwwwwwwy#
.....#ywwwwwwwy#
.....#ywwwwwwwy#
.....#yyyyyyyyy#
.....###########
"""

# Pixels that are part of a shape's lines; everything else is fill or background.
LINE_KEYS = {
    "zoomin": set("#+ry"),
    "zoomout": set("#+ry"),
    "copy": set("#+r"),
}


def parse(art):
    rows = [r for r in art.strip("\n").split("\n")]
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), [len(r) for r in rows]
    return rows


def disabled(rows, line_keys):
    out = [["."] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if rows[y][x] in line_keys and x + 1 < 16 and y + 1 < 16:
                out[y + 1][x + 1] = "w"
    for y in range(16):
        for x in range(16):
            if rows[y][x] in line_keys:
                out[y][x] = "+"
    return ["".join(r) for r in out]


def main():
    for name, art in (("zoomin", ZOOM_IN), ("zoomout", ZOOM_OUT), ("copy", COPY)):
        enabled = parse(art)
        assert enabled[15][0] == ".", "the bottom left pixel names the transparent colour"
        rows = [a + b for a, b in zip(enabled, disabled(enabled, LINE_KEYS[name]))]
        xpm.write(os.path.join(IMAGES, name + ".xpm"), name, rows, PALETTE,
                  "enabled picture left, disabled right; olive is transparent")


if __name__ == "__main__":
    main()
