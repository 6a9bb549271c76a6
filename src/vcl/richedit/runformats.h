#pragma once

#include "core/richtext.h"
#include "faceresolver.h"
#include "viewformat.h"

#include <QFont>
#include <QTextCharFormat>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vcl {

// The formats of a rich document's runs. Documents repeat a few fonts over many runs, so each
// font part (face, size, style) is kept once and a run holds its index and its colour. For the
// viewer's current format a font part resolves to the font it is drawn in, one for every
// distinct look however many font table entries come to it, and with a colour to the character
// format Qt draws it with, the colour kept readable on the page.
class RunFormats {
public:
    // Font 0 is the one that sets nothing, so a run made without a font has one.
    RunFormats();

    // The index of a font part; the format's colour is not part of it.
    int intern(ostrevel::CharFormat&& format);
    // Faces stay resolved; sizes and the default font are new.
    void setFormat(const ViewFormat& format);

    // The pixel size text in a font part is set in.
    int pixelSize(int font) const;
    QTextCharFormat charFormat(int font, std::uint32_t color);
    // The format of text that no run covers.
    QTextCharFormat defaultCharFormat() const;

private:
    using FontKey = std::tuple<QString, int, bool, int, bool, bool>;
    struct FormatHash {
        std::size_t operator()(const ostrevel::CharFormat& format) const;
    };

    int viewFont(int font);

    std::vector<ostrevel::CharFormat> documentFonts_;
    std::unordered_map<ostrevel::CharFormat, int, FormatHash> fontIndex_;
    std::array<int, 2> recentFonts_{-1, -1};

    ViewFormat format_;
    FaceResolver faces_;
    std::vector<int> viewFontOf_; // per document font; -1 until resolved
    std::vector<QFont> viewFonts_;
    std::map<FontKey, int> viewFontIndex_;
    std::unordered_map<std::uint64_t, QTextCharFormat> charFormats_;
};

} // namespace vcl
