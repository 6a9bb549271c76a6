#include "vcl/richedit/rich/piececutting.h"

#include "core/tabstop.h"
#include "core/units.h"
#include "vcl/richedit/rich/runformats.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vcl {

namespace {

// A piece holds at most this many runs and characters: Qt compares each format of a layout with
// the ones before it, so a layout of many formats costs their square.
constexpr int kRunsPerPiece = 64;
constexpr int kCharactersPerPiece = 1024;
// Qt places each tab of a layout by a search of its stops, again for each caret position.
constexpr int kTabsPerPiece = 32;
// A piece is cut inside a run after a blank found this far back, so words keep their shaping.
constexpr int kBlankSearch = 32;

// Where a piece may end inside a run: never inside a surrogate pair or before a combining mark,
// and after a blank where one is near.
int cutPoint(QStringView text, int low, int at) {
    for (int i = at; i > std::max(low, at - kBlankSearch); --i)
        if (text[i - 1] == u' ')
            return i;
    while (at > low && (text[at].isLowSurrogate() || text[at].isMark()))
        --at;
    return at;
}

// Cuts a row's text from `position` to `end`, which holds no object, into pieces after those
// it has.
void cutTextPieces(const RichParagraph& paragraph, const RunFormats& formats,
                   const PieceEstimates& estimates, ParagraphGeometry& geometry, Row& row,
                   int position, int end) {
    auto run = runAt(paragraph, position);
    while (position < end) {
        Piece piece;
        piece.start = position;
        const int limit = std::min(end, position + kCharactersPerPiece);
        int runs = 0;
        int tabs = 0;
        bool full = false;
        while (!full && position < limit && runs < kRunsPerPiece && run != paragraph.runs.end()) {
            const int runEnd = std::min(run->start + run->length, end);
            int taken = std::min(runEnd, limit);
            const bool ownSize = formats.hasOwnSize(run->font);
            const int pixels = ownSize ? formats.pixelSize(run->font) : 0;
            if (ownSize)
                row.tallestOwnSize = std::max(row.tallestOwnSize, pixels);
            else
                row.defaultSizedText = true;
            int cut = taken;
            const int tabsBefore = tabs;
            for (int i = position; i < taken; ++i) {
                if (paragraph.text[i] == u'\t' && ++tabs == kTabsPerPiece) {
                    cut = taken = i + 1; // a piece may end after a tab wherever it stands
                    full = true;
                    break;
                }
            }
            if (!full && taken < runEnd)
                cut = cutPoint(paragraph.text, std::max(piece.start, run->start) + 1, taken);
            full = full || taken < runEnd;
            if (ownSize)
                piece.ownSizedPixels += (cut - position) * pixels;
            else
                piece.defaultSized =
                    static_cast<std::uint16_t>(piece.defaultSized + cut - position);
            piece.tabs = static_cast<std::uint8_t>(piece.tabs + tabs - tabsBefore);
            position = cut;
            ++runs;
            if (cut == runEnd)
                ++run;
        }
        if (position == piece.start) // text past the runs (never from the reader): one piece
            position = end;
        piece.end = position;
        piece.estimate = estimatedWidth(piece, estimates);
        row.estimatedRest += piece.estimate;
        geometry.pieces.push_back(piece);
    }
    estimateHeight(row, estimates);
}

// An object's piece: its picture at its size, standing on the baseline, or where the document
// has none there, an empty box of a character.
void cutObject(const RichParagraph& paragraph, const PieceEstimates& estimates,
               ParagraphGeometry& geometry, Row& row, int position) {
    Piece piece;
    piece.start = position;
    piece.end = position + 1;
    piece.object = true;
    qreal width = emptyObjectSize(estimates);
    qreal height = width;
    if (const RichPicture* picture = paragraph.pictureAt(position)) {
        piece.picture = picture->picture;
        width = std::max(1.0,
                         std::round(picture->widthTwips * estimates.dpi / ostrevel::kTwipsPerInch));
        height = std::max(
            1.0, std::round(picture->heightTwips * estimates.dpi / ostrevel::kTwipsPerInch));
    }
    piece.width = piece.estimate = width;
    piece.height = height;
    row.measuredWidth += width;
    row.tallestObject = std::max(row.tallestObject, height);
    estimateHeight(row, estimates);
    geometry.pieces.push_back(piece);
}

// Cuts a row's text from `position` to `end` into pieces after those it has: each object a piece
// of its own, which Qt never lays out, as it sizes an object replacement character as an inline
// object that only a text document can size: a pixel less than nothing, so that places after it
// ran backwards.
void cutPieces(const RichParagraph& paragraph, const RunFormats& formats,
               const PieceEstimates& estimates, ParagraphGeometry& geometry, Row& row, int position,
               int end) {
    while (position < end) {
        const qsizetype found = paragraph.text.mid(position, end - position)
                                    .indexOf(QChar(ostrevel::kObjectReplacement));
        const int object = found < 0 ? end : position + static_cast<int>(found);
        cutTextPieces(paragraph, formats, estimates, geometry, row, position, object);
        if (object == end)
            break;
        cutObject(paragraph, estimates, geometry, row, object);
        position = object + 1;
    }
    row.end = end;
    row.endPiece = static_cast<int>(geometry.pieces.size());
}

void cutRow(const RichParagraph& paragraph, const RunFormats& formats,
            const PieceEstimates& estimates, ParagraphGeometry& geometry, int start, int end) {
    Row row;
    row.start = start;
    row.firstPiece = static_cast<int>(geometry.pieces.size());
    const auto run = runAt(paragraph, start);
    // An empty row is as high as the text at its line break.
    if (start == end) {
        const auto at =
            run != paragraph.runs.end() || paragraph.runs.empty() ? run : std::prev(run);
        if (at != paragraph.runs.end() && formats.hasOwnSize(at->font))
            row.tallestOwnSize = formats.pixelSize(at->font);
        else
            row.defaultSizedText = true;
        estimateHeight(row, estimates);
    }
    cutPieces(paragraph, formats, estimates, geometry, row, start, end);
    geometry.rows.push_back(row);
}

// Cuts rows from `start` to the text's end, one a line break.
void cutRows(const RichParagraph& paragraph, const RunFormats& formats,
             const PieceEstimates& estimates, ParagraphGeometry& geometry, int start) {
    const QStringView text = paragraph.text;
    for (qsizetype lineBreak;
         (lineBreak = text.indexOf(QChar(ostrevel::kLineSeparator), start)) >= 0;) {
        cutRow(paragraph, formats, estimates, geometry, start, static_cast<int>(lineBreak));
        start = static_cast<int>(lineBreak) + 1;
    }
    cutRow(paragraph, formats, estimates, geometry, start, static_cast<int>(text.size()));
}

} // namespace

qreal estimatedWidth(const Piece& piece, const PieceEstimates& estimates) {
    const int pixelSize = std::max(1, estimates.defaultPixelSize);
    const qreal advancePerPixel = static_cast<qreal>(estimates.cellWidth) / pixelSize;
    // A tab advances half a stop on average, not a character's width.
    return (piece.ownSizedPixels + static_cast<qreal>(piece.defaultSized) * pixelSize) *
               advancePerPixel +
           piece.tabs * (ostrevel::kTabColumns / 2.0 - 1) * estimates.cellWidth;
}

qreal emptyObjectSize(const PieceEstimates& estimates) {
    return estimates.defaultPixelSize;
}

void estimateHeight(Row& row, const PieceEstimates& estimates) {
    // Heights of text not laid out yet, from the default font's proportions.
    const qreal pixels = std::max(
        row.tallestOwnSize, row.defaultSizedText ? std::max(1, estimates.defaultPixelSize) : 0);
    row.ascent = std::max({row.ascent, pixels * estimates.ascentPerPixel, row.tallestObject});
    row.descent = std::max(row.descent, pixels * estimates.descentPerPixel);
}

void cutRowOf(const RichParagraph& paragraph, const RunFormats& formats,
              const PieceEstimates& estimates, ParagraphGeometry& geometry, int start, int end) {
    cutRow(paragraph, formats, estimates, geometry, start, end);
}

ParagraphGeometry cutIntoPieces(const RichParagraph& paragraph, const RunFormats& formats,
                                const PieceEstimates& estimates) {
    ParagraphGeometry geometry;
    cutRows(paragraph, formats, estimates, geometry, 0);
    return geometry;
}

void cutOn(const RichParagraph& paragraph, const RunFormats& formats,
           const PieceEstimates& estimates, ParagraphGeometry& geometry, int position) {
    Row& row = geometry.rows.back();
    const QStringView text = paragraph.text;
    const qsizetype lineBreak = text.indexOf(QChar(ostrevel::kLineSeparator), position);
    const int end = lineBreak >= 0 ? static_cast<int>(lineBreak) : static_cast<int>(text.size());
    cutPieces(paragraph, formats, estimates, geometry, row, position, end);
    if (lineBreak >= 0)
        cutRows(paragraph, formats, estimates, geometry, end + 1);
}

} // namespace vcl
