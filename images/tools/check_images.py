#!/usr/bin/env python3
"""Checks the pictures in images/ against what the program expects of them.

Sizes, colour counts, the olive transparent pixel of the button pictures, the silver ground of the
cool bar texture and the icons' transparency. Prints one line per file; exits 1 on any mismatch.

Run from anywhere: python3 images/tools/check_images.py
"""

import os
import struct
import sys

import xpm

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.dirname(HERE)
OLIVE = (128, 128, 0)
SILVER = (192, 192, 192)
VGA = {(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
       (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)}

failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)


def palette_size(path):
    with open(path, encoding="ascii") as f:
        text = f.read()
    header = text.split('"')[1]
    return int(header.split()[2])


def check(name, width, height, most_colours):
    path = os.path.join(IMAGES, name)
    w, h, pixels = xpm.read(path)
    used = {p for row in pixels for p in row}
    entries = palette_size(path)
    expect((w, h) == (width, height), "%s: size %dx%d" % (name, w, h))
    expect(entries <= most_colours, "%s: %d palette entries" % (name, entries))
    print("%-15s %dx%d  palette %3d  used %3d  %5d bytes" % (
        name, w, h, entries, len(used), os.path.getsize(path)))
    return pixels, used


def main():
    pixels, used = check("coolbar.xpm", 128, 60, 16)
    expect(None not in used, "coolbar.xpm: transparent pixels")
    share = sum(row.count(SILVER) for row in pixels) / (128 * 60)
    upper = sum(row.count(SILVER) for row in pixels[:35]) / (128 * 35)
    print("    silver ground %.1f %% (upper 35 rows %.1f %%)" % (100 * share, 100 * upper))
    expect(0.84 <= share <= 0.92, "coolbar.xpm: silver share %.3f" % share)

    for name in ("zoomin.xpm", "zoomout.xpm", "copy.xpm"):
        pixels, used = check(name, 32, 16, 16)
        expect(used <= VGA, "%s: colours outside the VGA palette" % name)
        expect(pixels[15][0] == OLIVE, "%s: bottom left pixel is not olive" % name)
        expect(pixels[15][16] == OLIVE, "%s: disabled half's bottom left pixel" % name)
        disabled = {p for row in pixels for p in row[16:]}
        expect(disabled <= {OLIVE, (128, 128, 128), (255, 255, 255)},
               "%s: disabled half uses %s" % (name, disabled))

    for name in ("stickynote.xpm", "sheet.xpm"):
        pixels, used = check(name, 32, 32, 256)
        expect(None in used, "%s: no transparent pixels" % name)
        expect(all(pixels[y][x] is None for x, y in ((0, 0), (31, 0), (0, 31), (31, 31))),
               "%s: corners are not transparent" % name)
        ico = os.path.join(IMAGES, name.replace(".xpm", ".ico"))
        with open(ico, "rb") as f:
            data = f.read()
        _, kind, count, iw, ih, colours, _, planes, bits, size, offset = struct.unpack(
            "<HHHBBBBHHII", data[:22])
        expect((kind, count, iw, ih, bits, offset + size) == (1, 1, 32, 32, 8, len(data)),
               "%s: header" % ico)
        print("%-15s 32x32  8 bits, 256-entry palette, AND mask  %5d bytes" % (
            os.path.basename(ico), len(data)))

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
