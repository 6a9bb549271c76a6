#pragma once

#include "vcl/richedit/rich/paragraphgeometry.h"
#include "vcl/richedit/rich/paragraphstore.h"
#include "vcl/richedit/rich/recentcache.h"

#include <QFont>
#include <QTextLayout>
#include <memory>

namespace vcl {

class RunFormats;

// Lines are never wrapped; a piece's layout line only needs a width beyond any real piece's.
inline constexpr qreal kUnwrappedWidth = 1e7;

// The Qt text layouts of the pieces in view, each made when first asked for: the piece's text
// in its runs' formats on one unwrapped line, its tabs stopping where the row's stops fall.
// Only so many are kept, so scrolling through a huge document does not keep a layout of all of
// it; a layout is handed out in shared ownership, so one let go while a caller holds it lives
// on for that caller.
class PieceLayouts {
public:
    // A screen of rows of a few pieces each needs some hundreds; this many keep the screens
    // around the view laid out too, at some kilobytes of shaped text each.
    static constexpr std::size_t kKeptLayouts = 2048;

    explicit PieceLayouts(RunFormats& formats) : formats_(formats) {}
    PieceLayouts(const PieceLayouts&) = delete;
    PieceLayouts& operator=(const PieceLayouts&) = delete;

    // Drops every layout; text without a run's font takes `font`, and tabs stop every so many
    // cells of `cellWidth`; indents are turned into pixels at `dpi`.
    void setFormat(const QFont& font, int cellWidth, double dpi);
    void clear() { layouts_.clear(); }
    // Drops the layout of one piece, or of all of a line.
    void forget(qint64 line, int piece) { layouts_.erase(Key{line, piece}); }
    void forgetLine(qint64 line) {
        layouts_.eraseKeysIf([line](const Key& key) { return key.line == line; });
    }

    // The layout of piece `piece` of a row of paragraph `line`: its own, or that of the wrapped
    // stretch of a cell it is a line of.
    std::shared_ptr<const QTextLayout> layout(qint64 line, const RichParagraph& paragraph,
                                              const ParagraphGeometry& geometry, const Row& row,
                                              int piece);
    // The layout of a wrapped stretch of a table cell, in lines as wide as the stretch's, one
    // below the other.
    std::shared_ptr<const QTextLayout> wrapped(qint64 line, const RichParagraph& paragraph,
                                               const ParagraphGeometry& geometry, int wrap,
                                               int cell);

private:
    QList<QTextLayout::FormatRange> formatRanges(const RichParagraph& paragraph, int start, int end,
                                                 std::uint32_t surface);

    struct Key {
        qint64 line;
        int piece;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    RunFormats& formats_;
    QFont font_;
    int cellWidth_ = 1;
    double dpi_ = 96;
    RecentCache<Key, const QTextLayout, KeyHash> layouts_{kKeptLayouts};
};

} // namespace vcl
