/*
 * Builds RTF documents dense in formatting, to load a reader with many runs, table entries, cells
 * or pictures. Each generator repeats one construct as often as it is told and returns a complete
 * document. The list at the end pairs every generator with a name and a count.
 */
#include "formatheavy.h"

namespace hostile {

namespace {

// Every font is declared before any is used, and each x then gets a font of its own: a count of 2
// gives {\rtf1{\fonttbl{\f0 F0;}{\f1 F1;}}\f0 x\f1 x}.
std::string fonts(std::size_t count) {
    std::string rtf = "{\\rtf1{\\fonttbl";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    rtf += '}';
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\f" + std::to_string(i) + " x";
    return rtf + '}';
}

// \fs counts half points, so the sizes start at half a point, and 10,000 of them end at 5,000
// points.
std::string sizes(std::size_t count) {
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\fs" + std::to_string(i + 1) + " x";
    return rtf + '}';
}

// Each letter flips the state, so no two neighbours share their format.
std::string boldToggles(std::size_t count) {
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += i % 2 == 0 ? "\\b x" : "\\b0 x";
    return rtf + '}';
}

// The lone semicolon leaves entry 0 as the automatic colour, which is why colour i is chosen with
// \cf of i + 1. The bits of i spread over the three channels, so entries stay distinct up to 2^24:
// the last of a million, 999,999 or 0x0F423F, is red 15, green 66, blue 63.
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

// A single row takes all the cells, and no \cellx gives them a width.
std::string tableCells(std::size_t count) {
    std::string rtf = "{\\rtf1\\trowd ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "x\\cell ";
    return rtf + "\\row}";
}

// A table of three columns, a row a paragraph.
std::string tableRows(std::size_t count) {
    // \cellx gives right edges in twips, so the columns end 2000 apart. \trowd resets the row's
    // definition, so each row spells it out again.
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "\\trowd\\trgaph100\\clbrdrt\\brdrs\\cellx2000\\clbrdrt\\brdrs\\cellx4000"
               "\\clbrdrt\\brdrs\\cellx6000\\pard\\intbl\\ql row " +
               std::to_string(i) + "\\cell\\pard\\intbl\\qr " + std::to_string(i * 7) +
               "\\cell\\pard\\intbl a cell of words that wraps in its column\\cell\\row";
    return rtf + '}';
}

// Pictures of 200 by 150 pixels, a paragraph each.
std::string pictures(std::size_t count) {
    // A PNG of one colour, 346 bytes.
    const std::string png =
        "89504e470d0a1a0a0000000d49484452000000c800000096080200000014be504e000001214944415478daed"
        "d2310d00000804b197845424210d038c8c4daae072a91e7817093016c6c258602c8c85b1c058180b6381b130"
        "16c60263612c8c05c6c258180b8c85b13016180b63612c3016c6c258602c8c85b1c058180b6381b13016c602"
        "63612c8c05c6c258180b8c85b13016180b63612c3016c6c258602c8c85b1c058180b6381b13016c60263612c"
        "8c05c6c258180b8c85b13016180b63612c3016c6c258602c8c85b1c058180b6381b13016c60263612c8c85b1"
        "54c058180b6381b13016c60263612c8c05c6c258180b8c85b13016180b63612c3016c6c258602c8c85b1c058"
        "180b6381b13016c60263612c8c05c6c258180b8c85b13016180b63612c3016c6c258602c8c85b1c058180b63"
        "81b13016c60263612c8c05c6c258180b6e0b35d5d242a01a906a0000000049454e44ae426082";
    // The goal size is in twips: 3000 by 2250 at 15 twips a pixel is 200 by 150 pixels. Each
    // picture repeats the same PNG as hexadecimal digits.
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += "Picture " + std::to_string(i) +
               " {\\pict\\pngblip\\picw200\\pich150\\picwgoal3000\\pichgoal2250 " + png + "}\\par ";
    return rtf + '}';
}

// One paragraph of text raised and lowered by turns, by script and by half points.
std::string raisedRuns(std::size_t count) {
    static const char* const kShifts[] = {"\\super", "\\sub", "\\up6", "\\dn6", "\\nosupersub"};
    std::string rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < count; ++i)
        rtf += std::string(kShifts[i % 5]) + " x";
    return rtf + '}';
}

} // namespace

const std::vector<FormatHeavyDocument>& formatHeavyDocuments() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FormatHeavyDocument> kDocuments{
        {"fonts", 10'000, fonts},
        {"sizes", 10'000, sizes},
        {"boldToggles", 1'000'000, boldToggles},
        {"colours", 1'000'000, colours},
        {"tableCells", 1'000'000, tableCells},
        {"tableRows", 1'000'000, tableRows, true},
        {"pictures", 100, pictures, true},
        {"raisedRuns", 10'000, raisedRuns},
    };
    return kDocuments;
}

} // namespace hostile
