#!/usr/bin/env python3
"""Writes stickynote.ico and sheet.ico for the Windows resource script from their XPM files.

Each icon holds one image: 32 x 32, 8 bits per pixel with a 256-entry palette, and the one-bit AND
mask that makes the XPM's transparent pixels transparent. Transparent pixels take palette entry 0,
black, so that drawing the colour part over the masked background leaves that background as it was.

Run from anywhere: python3 images/tools/make_ico.py
"""

import os
import struct

import xpm

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.dirname(HERE)

SIZE = 32
PALETTE_SIZE = 256
BLACK = (0, 0, 0)


def ico(pixels):
    colours = sorted({p for row in pixels for p in row if p is not None} - {BLACK})
    palette = [BLACK] + colours
    assert len(palette) <= PALETTE_SIZE, len(palette)
    palette += [BLACK] * (PALETTE_SIZE - len(palette))
    index = {c: i for i, c in enumerate(palette[:1 + len(colours)])}

    # Both bitmaps run bottom up; each row is padded to four bytes.
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        xor += bytes(0 if p is None else index[p] for p in row)
        bits = 0
        for p in row:
            bits = (bits << 1) | (p is None)
        mask += bits.to_bytes(SIZE // 8, "big").ljust(4 * ((SIZE + 31) // 32), b"\0")

    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colour_table + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    for name in ("stickynote", "sheet"):
        width, height, pixels = xpm.read(os.path.join(IMAGES, name + ".xpm"))
        assert (width, height) == (SIZE, SIZE)
        with open(os.path.join(IMAGES, name + ".ico"), "wb") as f:
            f.write(ico(pixels))


if __name__ == "__main__":
    main()
