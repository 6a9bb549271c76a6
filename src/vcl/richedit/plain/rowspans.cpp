#include "vcl/richedit/plain/rowspans.h"

#include <array>
#include <cstring>
#include <cwchar>

namespace vcl {

namespace {

// A cell row is a few dozen bytes: copied in blocks the compiler keeps inline, since a call to
// memcpy for each would cost more than the copy itself.
constexpr int kPixelBlock = 4;

void copyPixels(const std::uint32_t* from, int count, std::uint32_t* to) {
    int i = 0;
    for (; i + kPixelBlock <= count; i += kPixelBlock)
        std::memcpy(to + i, from + i, kPixelBlock * sizeof(std::uint32_t));
    for (; i < count; ++i)
        to[i] = from[i];
}

// From this many pixels a fill goes to the C library's wide-character fill, whose stores are as
// wide as the processor has: the background past a line's end fills most of a frame, and at
// density 2 four times as many pixels as at 1.
constexpr int kLibraryFill = 64;
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));

void fillPixels(std::uint32_t* to, int count, QRgb colour) {
    if (count >= kLibraryFill) {
        std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(colour),
                     static_cast<std::size_t>(count));
        return;
    }
    std::array<std::uint32_t, kPixelBlock> block;
    block.fill(colour);
    int i = 0;
    for (; i + kPixelBlock <= count; i += kPixelBlock)
        std::memcpy(to + i, block.data(), sizeof(block));
    for (; i < count; ++i)
        to[i] = colour;
}

} // namespace

void RowSpans::draw(QImage& frame, int y, int y0, int y1, qsizetype stride) const {
    for (int py = y0; py < y1; ++py) {
        auto* target = reinterpret_cast<std::uint32_t*>(frame.scanLine(py));
        const qsizetype rowOffset = (py - y) * stride;
        for (const Span& span : spans_)
            if (span.pixels)
                copyPixels(span.pixels + rowOffset, span.width, target + span.x);
            else
                fillPixels(target + span.x, span.width, span.colour);
    }
}

void fillRowPixels(QImage& frame, int y, int x0, int x1, QRgb colour) {
    fillPixels(reinterpret_cast<std::uint32_t*>(frame.scanLine(y)) + x0, x1 - x0, colour);
}

} // namespace vcl
