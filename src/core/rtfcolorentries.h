#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace ostrevel {

// A colour table entry whose components are unset: the automatic colour.
constexpr std::uint32_t kAutomaticColor = 0xFFFFFFFF;
// A colour's component has 8 bits: larger numbers are clamped to it.
constexpr std::int32_t kMaxColorComponent = 255;

// Reads the colour table entries that the bytes begin with, as long as each is in the form word
// processors write, \redN\greenN\blueN; with one to three digits a number, and whole in the
// bytes: a table of a million colours is read at the speed of its bytes. Appends each colour as
// 0xRRGGBB, components clamped to 255 as the reader clamps them, and returns how many bytes the
// entries took; whatever else follows is left to the tokens.
std::size_t readPlainColorEntries(std::string_view bytes, std::deque<std::uint32_t>& colors);

} // namespace ostrevel
