"""A tiny supersampling rasteriser for the 32 x 32 icons (Python 3 standard library only).

A scene is a list of layers painted in order; each layer is a function (x, y) -> colour or None,
in icon pixel units with (0, 0) at the top left corner of the first pixel. Every pixel is sampled
on a SAMPLES x SAMPLES grid. Icons have one-bit transparency, so a pixel is opaque when at least
half of its samples are covered, and it then takes the mean of its covered samples: edges inside
the picture are smoothed, the outer edge stays clean on any background.
"""

import math

import xpm

SAMPLES = 6


def render(size, layers):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc, hits = [0, 0, 0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for layer in layers:
                        c = layer(x, y)
                        if c is not None:
                            colour = c
                    if colour is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += colour[i]
            if hits * 2 >= SAMPLES * SAMPLES:
                row.append(tuple(min(255, max(0, round(a / hits))) for a in acc))
            else:
                row.append(None)
        pixels.append(row)
    return pixels


def limit_colours(pixels, most=256):
    """Round colours coarser and coarser until the picture has at most `most` of them."""
    step = 1
    while True:
        out = [[None if p is None else tuple(min(255, round(c / step) * step) for c in p)
                for p in row] for row in pixels]
        if len({p for row in out for p in row if p is not None}) <= most:
            return out
        step += 1


def rotate(x, y, cx, cy, degrees):
    """Coordinates of (x, y) in a frame turned by `degrees` (clockwise on screen) about (cx, cy)."""
    a = math.radians(degrees)
    dx, dy = x - cx, y - cy
    return dx * math.cos(a) + dy * math.sin(a), -dx * math.sin(a) + dy * math.cos(a)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def to_xpm_rows(pixels):
    """Palette (list of (key, rgb)) and rows for xpm.write; None becomes the transparent key."""
    colours = sorted({p for row in pixels for p in row if p is not None})
    has_none = any(p is None for row in pixels for p in row)
    entries = ([None] if has_none else []) + colours
    keys = xpm.keys(len(entries))
    key_of = dict(zip(entries, keys))
    rows = ["".join(key_of[p] for p in row) for row in pixels]
    return list(zip(keys, entries)), rows
