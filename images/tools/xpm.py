"""Reading and writing the small XPM files in images/ (Python 3 standard library only).

Pixels are rows of palette keys; a palette maps each key to an (r, g, b) tuple, or None for a
transparent pixel.
"""

import re

# Keys for palettes of up to 91 colours take one character; larger ones take two. No '/', so that
# no row can hold a comment opener or closer; no quote, backslash or question mark (C strings).
_KEY_CHARS = (".#+@$%&*=-;>,')!~{]^(_:<[}|1234567890abcdefghijklmnopqrstuvwxyz"
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ`")


def keys(count):
    """Return `count` distinct XPM pixel keys, all of one width."""
    if count <= len(_KEY_CHARS):
        return list(_KEY_CHARS[:count])
    return [a + b for a in _KEY_CHARS for b in _KEY_CHARS][:count]


def colour_text(rgb):
    return "None" if rgb is None else "#%02X%02X%02X" % rgb


def write(path, name, rows, palette, comment=None):
    """Write an XPM image; every key used in `rows` must be in `palette` (a list of (key, rgb))."""
    width = len(rows[0]) // len(palette[0][0])
    cpp = len(palette[0][0])
    assert all(len(k) == cpp for k, _ in palette)
    assert all(len(r) == width * cpp for r in rows)
    used = {r[i:i + cpp] for r in rows for i in range(0, len(r), cpp)}
    known = {k for k, _ in palette}
    assert used <= known, used - known
    lines = ["/* XPM */"]
    if comment:
        lines.append("/* %s */" % comment)
    lines.append("static const char *const %s[] = {" % name)
    lines.append('"%d %d %d %d",' % (width, len(rows), len(palette), cpp))
    for k, rgb in palette:
        lines.append('"%s c %s",' % (k, colour_text(rgb)))
    for i, r in enumerate(rows):
        lines.append('"%s"%s' % (r, "," if i + 1 < len(rows) else ""))
    lines.append("};")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def read(path):
    """Return (width, height, pixels) where pixels[y][x] is an (r, g, b) tuple or None."""
    with open(path, encoding="ascii") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + ncolours]:
        key, rest = entry[:cpp], entry[cpp:].split()
        value = rest[rest.index("c") + 1]
        palette[key] = None if value.lower() == "none" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + ncolours:1 + ncolours + height]
    pixels = [[palette[r[x * cpp:(x + 1) * cpp]] for x in range(width)] for r in rows]
    return width, height, pixels
