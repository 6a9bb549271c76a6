#!/usr/bin/env python3
"""Writes samples/ostrevel.nfo: a sample NFO file of our own, drawn in code page 437.

The logo is drawn on a grid of half-cell pixels and turned into full and half blocks, with a
shaded drop shadow; the frame uses double lines outside, single lines inside and the mixed
junctions where they meet. Lines end in CR LF, as NFO files from DOS do.

Run from anywhere: python3 images/tools/make_sample_nfo.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "samples", "ostrevel.nfo")

WIDTH = 76          # the whole frame, both borders included
INNER = WIDTH - 2

# Letters on a 10-pixel-high grid; two pixel rows make one text row.
GLYPHS = {
    "O": [".#####.", "##...##", "##...##", "##...##", "##...##",
          "##...##", "##...##", "##...##", "##...##", ".#####."],
    "S": [".######", "##.....", "##.....", "##.....", ".#####.",
          ".....##", ".....##", ".....##", ".....##", "######."],
    "T": ["######", "######", "..##..", "..##..", "..##..",
          "..##..", "..##..", "..##..", "..##..", "..##.."],
    "R": ["######.", "##...##", "##...##", "##...##", "######.",
          "##.##..", "##..##.", "##...##", "##...##", "##...##"],
    "E": ["######", "##....", "##....", "##....", "#####.",
          "##....", "##....", "##....", "##....", "######"],
    "V": ["##...##", "##...##", "##...##", "##...##", "##...##",
          "##...##", ".##.##.", ".##.##.", "..###..", "...#..."],
    "L": ["##....", "##....", "##....", "##....", "##....",
          "##....", "##....", "##....", "##....", "######"],
}


def logo(word, gap=2):
    """The word as text rows of blocks, with a light shade one cell right and half a row down."""
    height = 10
    pixels = [""] * height
    for i, letter in enumerate(word):
        for y in range(height):
            pixels[y] += ("." * gap if i else "") + GLYPHS[letter][y]
    width = len(pixels[0]) + 1
    pixels = [row + "." for row in pixels] + ["." * width, "." * width]

    def lit(x, y):
        return 0 <= y < len(pixels) and 0 <= x < width and pixels[y][x] == "#"

    rows = []
    for ty in range(len(pixels) // 2):
        line = ""
        for x in range(width):
            top, bottom = lit(x, 2 * ty), lit(x, 2 * ty + 1)
            if top and bottom:
                line += "\u2588"
            elif top:
                line += "\u2580"
            elif bottom:
                line += "\u2584"
            elif lit(x - 1, 2 * ty - 1) or lit(x - 1, 2 * ty):
                line += "\u2591"
            else:
                line += " "
        rows.append(line)
    return rows


def framed(text=""):
    return "\u2551" + text.ljust(INNER) + "\u2551"


def centred(text):
    return framed(text.center(INNER).rstrip())


def rule(left, fill, right, joints=()):
    """A full-width line from `left` to `right` with joints {column: character} inside."""
    cells = [fill] * INNER
    for column, joint in joints:
        cells[column] = joint
    return left + "".join(cells) + right


def build():
    lines = [rule("\u2554", "\u2550", "\u2557"), framed()]
    art = logo("OSTREVEL")
    margin = (INNER - len(art[0]) + 1) // 2      # the shadow column sits outside the letters
    lines += [framed((" " * margin + row).rstrip()) for row in art]
    lines.append(centred("\u2591\u2592\u2593\u2588\u2593\u2592\u2591" + " " * 2
                         + "\u2590\u2588\u258c n f o   &   d i z   v i e w e r \u2590\u2588\u258c"
                         + " " * 2 + "\u2591\u2592\u2593\u2588\u2593\u2592\u2591"))
    lines.append(framed())

    # The release facts in a double-lined table.
    key = 20
    facts = [("Program", "Ostrevel, version 1.00"),
             ("Kind", "a viewer for NFO and DIZ files, and for RTF"),
             ("Runs on", "a Linux desktop, X11 or Wayland"),
             ("Size", "one small program, no settings, no fuss")]
    lines.append(rule("\u2560", "\u2550", "\u2563", [(key, "\u2566")]))
    for i, (name, value) in enumerate(facts):
        if i:
            lines.append(rule("\u2560", "\u2550", "\u2563", [(key, "\u256c")]))
        lines.append("\u2551" + ("  " + name).ljust(key) + "\u2551"
                     + ("  " + value).ljust(INNER - key - 1) + "\u2551")
    lines.append(rule("\u2560", "\u2550", "\u2563", [(key, "\u2569")]))

    lines.append(framed())
    notes = [
        "Ostrevel opens the one file it is given and shows it as its artist",
        "meant it: white on black, in a fixed font, every block, shade and",
        "line of code page 437 in its place, rows joined without a gap.",
        "Open a file from the file manager, or name it on the command line.",
        "Rich text (RTF) keeps its own fonts, sizes and colours.",
    ]
    lines += [framed("   " + n) for n in notes]
    lines.append(framed())

    # The commands in a single-lined table.
    left, mid, right = 4, 21, 69
    commands = [("Zoom In", "large letters, 15 points, for tired eyes"),
                ("Zoom Out", "back to the small size, 10 points"),
                ("Copy", "the selection to the clipboard, art intact"),
                ("About / Quit", "right-click the text for the menu")]

    def box(l, f, m, r):
        row = [" "] * INNER
        row[left] = l
        for c in range(left + 1, right):
            row[c] = f
        row[mid] = m
        row[right] = r
        return framed("".join(row).rstrip())

    lines.append(box("\u250c", "\u2500", "\u252c", "\u2510"))
    for i, (name, what) in enumerate(commands):
        if i:
            lines.append(box("\u251c", "\u2500", "\u253c", "\u2524"))
        row = " " * left + "\u2502" + (" " + name).ljust(mid - left - 1) + "\u2502" \
            + (" " + what).ljust(right - mid - 1) + "\u2502"
        lines.append(framed(row))
    lines.append(box("\u2514", "\u2500", "\u2534", "\u2518"))
    lines.append(framed())

    # The sign-off: two columns under a double rule with single joints.
    split = 37
    lines.append(rule("\u2560", "\u2550", "\u2563", [(split, "\u2564")]))
    for said, signed in (("No setup: open a file and read.", "Ostrevel 1.00, drawn by hand"),
                         ("Nothing saved, nothing asked.", "Enjoy !!!")):
        lines.append("\u2551" + ("  " + said).ljust(split) + "\u2502"
                     + ("  " + signed).ljust(INNER - split - 1) + "\u2551")
    lines.append(rule("\u255a", "\u2550", "\u255d", [(split, "\u2567")]))
    return lines


def main():
    lines = build()
    for line in lines:
        assert len(line) == WIDTH, (len(line), line)
    data = b"".join(line.encode("cp437") + b"\r\n" for line in lines)
    with open(SAMPLE, "wb") as f:
        f.write(data)
    print(len(lines), "lines,", len(data), "bytes")


if __name__ == "__main__":
    main()
