#pragma once

#include "core/plaintext.h"
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/input/wordclass.h"
#include "vcl/richedit/plain/glyphatlas.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vcl {

class RowSpans;

// A plain document on a grid of cells. In code page 437, one byte is one cell, shown by its
// glyph; in UTF-8, a character takes the cells of its width, marks drawn on the character before
// them, and shows code page 437's glyph wherever the code page has the character, so art looks
// alike in both, and the control characters show the code page's symbols as they do there. A tab
// advances to the next multiple of eight columns; byte 0 is a blank cell. There is no object per
// line: painting reads the visible lines' bytes through the line index.
class PlainView final : public DocumentView {
public:
    // The text is shared with its reader while it arrives, and with copies taken of it; its
    // lines and width follow as it grows.
    explicit PlainView(std::shared_ptr<const ostrevel::PlainText> text);
    ~PlainView() override;

    bool isRich() const override { return false; }
    void setFormat(const ViewFormat& format) override;
    void setAlignWidth(int) override {}

    qint64 lineCount() const override;
    qint64 lineLength(qint64 line) const override;
    int lineHeight(qint64) const override { return cell_.height(); }
    int rowCount(qint64) const override { return 1; }
    int rowOf(TextPosition) const override { return 0; }
    int rowTop(qint64, int) const override { return 0; }
    int rowHeight(qint64, int) const override { return cell_.height(); }
    qint64 contentWidth() const override {
        return static_cast<qint64>(text_->widestLine()) * cell_.width();
    }
    QSize cellSize() const override { return cell_; }
    int fontPixelHeight() const override { return pixelHeight_; }

    void paint(QImage& frame, const PaintRequest& request) const override;
    void paintInFormat(QImage& frame, const PaintRequest& request, const ViewFormat& format,
                       int alignWidth) const override;
    // Plain lines need no layout: a line is its bytes on the grid.
    void layOutLines(qint64, qint64, QSize) override {}

    qint64 xOf(TextPosition position) const override;
    TextPosition positionAt(qint64 line, int row, qint64 x) const override;
    qint64 nextIndex(qint64 line, qint64 index) const override;
    qint64 previousIndex(qint64 line, qint64 index) const override;
    std::pair<qint64, qint64> wordAt(TextPosition position) const override;
    bool isBlank(TextPosition position) const override;

    QFont fontAt(TextPosition) const override { return font_; }
    QColor colorAt(TextPosition) const override { return color_; }

    QString text(TextPosition from, TextPosition to) const override;
    QByteArray utf8Text(TextPosition from, TextPosition to) const override;
    bool offersNativeBytes() const override { return !unicode(); }
    QByteArray nativeBytes(TextPosition from, TextPosition to) const override;

    TextPosition nearestPosition(TextPosition position) const override;
    qint64 offsetOf(TextPosition position) const override;
    TextPosition positionOfOffset(qint64 offset) const override;
    qint64 characterCount() const override;
    QString offsetText(qint64 start, qint64 end) const override;

    // The cell of a font: its advance by its line height, no extra leading.
    static QSize cellOf(const QFont& font);
    // Where glyphs stand in a row of that height.
    static int baselineOf(const QFont& font, int cellHeight);

private:
    bool unicode() const { return text_->encoding() == ostrevel::PlainEncoding::utf8; }
    std::string_view lineBytes(qint64 line) const;
    // The byte of the document where a position lies.
    qint64 byteOffset(TextPosition position) const;
    // Calls onByte(byte) for each byte between two positions and onLineEnd() for each line end.
    template <typename OnByte, typename OnLineEnd>
    void forEachCopied(TextPosition from, TextPosition to, OnByte onByte,
                       OnLineEnd onLineEnd) const;
    // Whether a line must be walked to find its columns: a tab, or in UTF-8 anything beyond
    // ASCII. Only there are columns, bytes and offsets not one and the same.
    bool walked(qint64 line) const;
    qint64 columnOf(qint64 line, qint64 index) const;
    // The pixels a grid row covers inside a repaint's clip.
    struct RowBand {
        int y0;
        int y1;
        int x0;
        int x1;
        static RowBand of(const QRect& clip, int y, int height);
        // Fills the background from `ink` to the band's right, but where the frame holds it.
        void fillFrom(QImage& frame, int ink, QRgb colour, HeldBackground* held) const;
    };
    // Draws a row's spans and the background past their ink.
    void drawRow(QImage& frame, const PaintRequest& request, RowSpans& spans, const RowBand& band,
                 int y) const;
    void paintRow(QImage& frame, const PaintRequest& request, qint64 line, int y) const;
    void addRowSpans(RowSpans& spans, const PaintRequest& request, qint64 line,
                     const RowBand& band) const;

    // Lines of UTF-8 beyond ASCII (plainview_cells.cpp). Their caret positions are the starts
    // of their cells.
    // A walk over a line's cells from the last kept place before a column, byte or offset.
    ostrevel::CellWalker walkFrom(qint64 line, ostrevel::PlainText::Measure measure,
                                  qint64 value) const;
    void addCellSpans(RowSpans& spans, const PaintRequest& request, qint64 line,
                      const RowBand& band) const;
    qint64 cellColumnOf(qint64 line, qint64 index) const;
    TextPosition cellPositionAt(qint64 line, qint64 x) const;
    // The start of the cell that holds a byte of a line.
    qint64 cellStart(qint64 line, qint64 index) const;
    qint64 cellEnd(qint64 line, qint64 index) const;
    // What word moves make of the cell that starts at a byte.
    CharClass cellClass(std::string_view bytes, qint64 index) const;
    qint64 unitsOf(TextPosition position) const;
    // The byte where the character at a flat offset begins.
    qint64 byteOfOffset(qint64 offset) const;

    std::shared_ptr<const ostrevel::PlainText> text_;

    QFont font_;
    QColor color_;
    QSize cell_{1, 1};
    int pixelHeight_ = 1;
    std::shared_ptr<const GlyphAtlases> atlases_;
};

} // namespace vcl
