#pragma once

#include "core/richtext.h"
#include "documentview.h"
#include "richparagraphs.h"
#include "runformats.h"

#include <QTextCharFormat>
#include <QTextLayout>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vcl {

// A rich document. Each row of a paragraph (the text between line breaks) is laid out in pieces
// of a bounded number of runs and characters, each piece a Qt text layout of its own, made when
// it first comes into view or is measured, so no layout ever holds more than a few formats and
// a long paragraph costs what is shown of it. Formats a run leaves unset take the viewer's
// default format, so a change of the default format changes exactly that text.
class RichView final : public DocumentView {
public:
    // An empty document; its paragraphs arrive through append().
    RichView();
    ~RichView() override;
    // Takes paragraphs over at the document's end, freeing each as it is converted.
    void append(std::vector<ostrevel::Paragraph>&& paragraphs);
    bool hasText() const { return paragraphs_.hasText(); }

    bool isRich() const override { return true; }
    void setFormat(const ViewFormat& format) override;
    void setAlignWidth(int width) override;

    qint64 lineCount() const override { return paragraphs_.count(); }
    qint64 lineLength(qint64 line) const override { return paragraphs_.length(line); }
    int lineHeight(qint64 line) const override;
    int rowCount(qint64 line) const override;
    int rowOf(TextPosition position) const override;
    int rowTop(qint64 line, int row) const override;
    int rowHeight(qint64 line, int row) const override;
    qint64 contentWidth() const override { return widest_; }
    QSize cellSize() const override { return cell_; }
    int fontPixelHeight() const override { return format_.font.pixelSize(); }

    void paint(QImage& frame, const PaintRequest& request) const override;

    qint64 xOf(TextPosition position) const override;
    TextPosition positionAt(qint64 line, int row, qint64 x) const override;
    qint64 nextIndex(qint64 line, qint64 index) const override;
    qint64 previousIndex(qint64 line, qint64 index) const override;
    std::pair<qint64, qint64> wordAt(TextPosition position) const override {
        return paragraphs_.wordAt(position);
    }
    bool isBlank(TextPosition position) const override { return paragraphs_.isBlank(position); }

    QFont fontAt(TextPosition position) const override;
    QColor colorAt(TextPosition position) const override;

    QString text(TextPosition from, TextPosition to) const override {
        return paragraphs_.text(from, to);
    }
    QByteArray utf8Text(TextPosition from, TextPosition to) const override {
        return paragraphs_.utf8Text(from, to);
    }
    QByteArray nativeBytes(TextPosition, TextPosition) const override { return {}; }

    qint64 lineOffset(qint64 line) const override { return paragraphs_.lineOffset(line); }
    qint64 lineOfOffset(qint64 offset) const override { return paragraphs_.lineOfOffset(offset); }
    qint64 characterCount() const override { return paragraphs_.characterCount(); }
    QString offsetText(qint64 start, qint64 end) const override {
        return paragraphs_.offsetText(start, end);
    }

private:
    using Run = RichRun;
    using Paragraph = RichParagraph;
    struct Piece {
        int start = 0;
        int end = 0;
        qreal estimate = 0; // width until measured
        qreal width = -1;   // measured; -1 until then
    };
    struct Row {
        int start = 0; // text index of its first character
        int end = 0;   // of its line break, or the paragraph's end
        int firstPiece = 0;
        int endPiece = 0;
        int measured = 0; // pieces measured without a gap from the first; others may be too
        qreal measuredWidth = 0;
        qreal estimatedRest = 0;
        qreal ascent = 0;
        qreal descent = 0;
        qreal y = 0;
    };
    // Where the rows and pieces of a paragraph are. Pieces are measured left to right as far as
    // the view asks; a far jump measures where it lands, and what it skips keeps its estimate
    // until it is shown.
    struct Geometry {
        std::vector<Row> rows;
        std::vector<Piece> pieces;
        qreal height = 0;
    };
    struct PieceKey {
        qint64 line;
        int piece;
        bool operator==(const PieceKey&) const = default;
    };
    struct PieceKeyHash {
        std::size_t operator()(const PieceKey& key) const;
    };

    Paragraph paragraph(qint64 line) const { return paragraphs_.at(line); }
    Geometry& geometry(qint64 line) const;
    void buildRow(const Paragraph& paragraph, Geometry& geometry, int start, int end) const;
    // Measures the row's pieces that cover x from `from` to `to` (row coordinates).
    void measureRange(qint64 line, Geometry& geometry, Row& row, qreal from, qreal to) const;
    // Returns whether the row's height grew.
    bool measurePiece(qint64 line, Geometry& geometry, Row& row, int piece) const;
    int pieceAtX(const Geometry& geometry, const Row& row, qreal x) const;
    void placeRows(Geometry& geometry) const;
    const QTextLayout& pieceLayout(qint64 line, const Geometry& geometry, const Row& row,
                                   int piece) const;
    qreal pieceX(const Geometry& geometry, const Row& row, int piece) const;
    int pieceAt(const Geometry& geometry, const Row& row, int index) const;
    int rowAt(const Geometry& geometry, qint64 index) const;
    qreal rowWidth(const Row& row) const { return row.measuredWidth + row.estimatedRest; }
    qreal rowX(const Paragraph& paragraph, int rowIndex, const Row& row) const;
    void noteWidth(const Paragraph& paragraph, int rowIndex, const Row& row) const;

    QTextCharFormat formatAt(TextPosition position) const;
    double twipsToPixels(int twips) const;

    RichParagraphs paragraphs_;
    // Fonts are resolved as the view is asked about them.
    mutable RunFormats formats_;
    ViewFormat format_;
    QSize cell_{1, 1};
    qreal ascentPerPixel_ = 1;
    qreal descentPerPixel_ = 0;
    int alignWidth_ = 0;

    mutable std::unordered_map<qint64, std::unique_ptr<Geometry>> geometries_;
    mutable std::unordered_map<PieceKey, std::unique_ptr<QTextLayout>, PieceKeyHash> layouts_;
    mutable qint64 widest_ = 0;
};

} // namespace vcl
