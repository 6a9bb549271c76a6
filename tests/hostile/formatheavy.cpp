/*
 * Generates RTF documents of any requested size in which one paragraph keeps changing its format
 * or table cell. Each generator writes the tables its text refers to, then one short piece for
 * each change, and closes the group. The list at the end pairs the generators with their full
 * sizes; a caller picks the count and calls make.
 */
#include "formatheavy.h"

namespace hostile {

namespace {

std::string fonts(std::size_t count) {
    std::string rtf = "{\\rtf1{\\fonttbl";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    rtf += '}';
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\f" + std::to_string(i) + " x";
    return rtf + '}';
}

// Counting from 1 avoids a size of zero and gives each run a size of its own.
std::string sizes(std::size_t count) {
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\fs" + std::to_string(i + 1) + " x";
    return rtf + '}';
}

std::string boldToggles(std::size_t count) {
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += i % 2 == 0 ? "\\b x" : "\\b0 x";
    return rtf + '}';
}

// The lone semicolon fills entry 0, the automatic colour, so colour i is entry i + 1. The index is
// split into three bytes: 66051 = 0x010203 gives red 1, green 2, blue 3.
std::string colours(std::size_t count) {
    std::string rtf = "{\\rtf1{\\colortbl;";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\red" + std::to_string(i >> 16 & 0xFF) + "\\green" +
               std::to_string(i >> 8 & 0xFF) + "\\blue" + std::to_string(i & 0xFF) + ';';
    rtf += '}';
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\cf" + std::to_string(i + 1) + " x";
    return rtf + '}';
}

std::string tableCells(std::size_t count) {
    std::string rtf = "{\\rtf1\\trowd ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "x\\cell ";
    return rtf + "\\row}";
}

} // namespace

const std::vector<FormatHeavyDocument>& formatHeavyDocuments() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FormatHeavyDocument> documents{
        {"fonts", 10'000, fonts},
        {"sizes", 10'000, sizes},
        {"boldToggles", 1'000'000, boldToggles},
        {"colours", 1'000'000, colours},
        {"tableCells", 1'000'000, tableCells},
    };
    return documents;
}

} // namespace hostile
