#pragma once

#include "core/richtext.h"
#include "vcl/richedit/faces/faceresolver.h"
#include "vcl/richedit/faces/viewformat.h"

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
    // A screen shows a few formats, a document of many colours some hundreds: once this many
    // are made the cache starts afresh, so one of a colour for each run does not keep them all.
    // Formats are handed out as values, which share their data, so none a caller holds goes.
    static constexpr std::size_t kKeptCharFormats = 4096;

    // Font 0 is the one that sets nothing, so a run made without a font has one.
    RunFormats();

    // The index of a font part; the format's colour is not part of it.
    int intern(ostrevel::CharFormat&& format);
    // Faces stay resolved; sizes and the default font are new.
    void setFormat(const ViewFormat& format);

    // A font part as the document gave it: a copy, as interning more may move the kept ones.
    ostrevel::CharFormat documentFormat(int font) const {
        return documentFonts_[static_cast<std::size_t>(font)];
    }
    // The pixel size text in a font part is set in: the run's own, raised or lowered text's
    // before it is made smaller.
    int pixelSize(int font) const;
    // Whether a font part has a size of its own; text without one is in the view's size.
    bool hasOwnSize(int font) const {
        return documentFonts_[static_cast<std::size_t>(font)].sizeHalfPoints.has_value();
    }
    // How far a font part's baseline is raised (positive) or lowered, pixels.
    qreal baselineShift(int font) const;
    // The format Qt draws a run with; its colour kept readable on the run's own background,
    // else on `surface` (0xRRGGBB, or kNoColor for the page).
    QTextCharFormat charFormat(int font, std::uint32_t color, std::uint32_t surface);
    // The format of text that no run covers.
    QTextCharFormat defaultCharFormat() const;

private:
    using FontKey = std::tuple<QString, int, bool, int, bool, int>;
    struct FormatHash {
        std::size_t operator()(const ostrevel::CharFormat& format) const;
    };

    int viewFont(int font);

    std::vector<ostrevel::CharFormat> documentFonts_;
    std::unordered_map<ostrevel::CharFormat, int, FormatHash> fontIndex_;
    // A paragraph of a word processor moves between a few font parts (plain, bold, italic, a
    // face of its own): as many as are compared before any hashing, the latest first.
    static constexpr std::size_t kRecentFonts = 4;
    std::array<int, kRecentFonts> recentFonts_{-1, -1, -1, -1};

    ViewFormat format_;
    FaceResolver faces_;
    std::vector<int> viewFontOf_; // per document font; -1 until resolved
    std::vector<QFont> viewFonts_;
    std::map<FontKey, int> viewFontIndex_;
    struct FormatKey {
        int font;
        std::uint32_t color;
        std::uint32_t surface;
        bool operator==(const FormatKey&) const = default;
    };
    struct FormatKeyHash {
        std::size_t operator()(const FormatKey& key) const;
    };
    std::unordered_map<FormatKey, QTextCharFormat, FormatKeyHash> charFormats_;
};

} // namespace vcl
