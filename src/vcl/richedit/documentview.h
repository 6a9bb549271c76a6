#pragma once

#include "vcl/richedit/input/textposition.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <atomic>
#include <stop_token>
#include <utility>

namespace vcl {

class HeldBackground;

// The default text format and the screen it is drawn for.
struct ViewFormat {
    QFont font;              // the default font, its pixel size in device pixels
    double dpi = 96;         // device pixels per inch: logical dpi times the pixel ratio
    QColor text = Qt::white; // default text colour
    QColor background = Qt::black;
    QColor highlight; // selection
    QColor highlightedText;
};

// The part of one line a repaint shows selected: text indexes from `from` to `to`, and with
// `pastEnd` the line's end too, where the selection runs on to the next one.
struct LineSelection {
    qint64 from = 0;
    qint64 to = 0;
    bool pastEnd = false;
};

// What one repaint of part of the viewport asks for. All figures are device pixels; the
// frame's pixel (0, 0) shows the top left of line topLine at content x `left`.
struct PaintRequest {
    QRect clip;
    // What the frame holds as background already, kept across frames by its owner: null for
    // a fresh frame.
    HeldBackground* held = nullptr;
    qint64 topLine = 0;
    qint64 left = 0;
    bool showSelection = false;
    TextPosition selectionStart;
    TextPosition selectionEnd;

    // What of a line of that many characters shows selected.
    LineSelection selectionOf(qint64 line, qint64 lineLength) const {
        LineSelection selection;
        if (showSelection && selectionStart < selectionEnd && line >= selectionStart.line &&
            line <= selectionEnd.line) {
            selection.from = line == selectionStart.line ? selectionStart.index : 0;
            selection.to = line == selectionEnd.line ? selectionEnd.index : lineLength;
            selection.pastEnd = line != selectionEnd.line;
        }
        return selection;
    }
};

// A document as the viewer shows it. Vertical scrolling goes by lines (plain lines or rich
// paragraphs), horizontal scrolling by content pixels. Lines may hold several rows (a rich
// paragraph with line breaks); plain lines hold one.
//
// Once complete, the text a view holds never changes, and its text, its lines and its flat
// offsets (lineCount, lineLength, nearestPosition, offsetOf, text, utf8Text, nativeBytes) may be
// read from another thread while the GUI thread draws it.
class DocumentView {
public:
    virtual ~DocumentView() = default;

    // Whether the document holds all it will: read to its end, or its reading stopped.
    bool complete() const { return complete_; }
    void setComplete(bool complete) { complete_ = complete; }

    virtual bool isRich() const = 0;
    virtual void setFormat(const ViewFormat& format) = 0;
    // Width that rich paragraphs are aligned in (the viewport's), device pixels.
    virtual void setAlignWidth(int width) = 0;

    virtual qint64 lineCount() const = 0;
    virtual qint64 lineLength(qint64 line) const = 0;
    virtual int lineHeight(qint64 line) const = 0;
    virtual int rowCount(qint64 line) const = 0;
    virtual int rowOf(TextPosition position) const = 0;
    virtual int rowTop(qint64 line, int row) const = 0;
    virtual int rowHeight(qint64 line, int row) const = 0;
    // The widest line known, device pixels.
    virtual qint64 contentWidth() const = 0;
    // Cell of the default font (the plain grid's cell), device pixels.
    virtual QSize cellSize() const = 0;
    virtual int fontPixelHeight() const = 0;

    virtual void paint(QImage& frame, const PaintRequest& request) const = 0;
    // Draws as a view in another format and align width would, from layouts of its own: this
    // view's format and layouts stay as they are.
    virtual void paintInFormat(QImage& frame, const PaintRequest& request, const ViewFormat& format,
                               int alignWidth) const = 0;
    // Lays out and measures what a viewport of `size` shows with line `top` first and content x
    // `left` at its left edge, and what a short scroll to the right brings in, so that a paint
    // of that view only reads what is measured. Rich lines are measured as they are laid out, so
    // the width the horizontal range reaches over follows them.
    virtual void layOutLines(qint64 top, qint64 left, QSize size) = 0;

    virtual qint64 xOf(TextPosition position) const = 0;
    virtual TextPosition positionAt(qint64 line, int row, qint64 x) const = 0;
    // The neighbouring caret position in the line, or the same one at its ends.
    virtual qint64 nextIndex(qint64 line, qint64 index) const = 0;
    virtual qint64 previousIndex(qint64 line, qint64 index) const = 0;
    // The run of like characters around a position: a word, blanks, or a single other character.
    virtual std::pair<qint64, qint64> wordAt(TextPosition position) const = 0;
    // Whether the character at a position is a blank (space, tab, byte 0).
    virtual bool isBlank(TextPosition position) const = 0;

    // The font and colour the character at a position is drawn in.
    virtual QFont fontAt(TextPosition position) const = 0;
    virtual QColor colorAt(TextPosition position) const = 0;

    // The glyphs shown between two positions, lines joined with '\n'.
    virtual QString text(TextPosition from, TextPosition to) const = 0;
    // The same in UTF-8.
    virtual QByteArray utf8Text(TextPosition from, TextPosition to) const {
        return text(from, to).toUtf8();
    }
    // Whether a copy offers the document's own bytes beside its text: code page 437 text does;
    // Unicode text, whose bytes are its text, and rich text do not.
    virtual bool offersNativeBytes() const = 0;
    // The document's own bytes between two positions (where it offers them; else empty).
    virtual QByteArray nativeBytes(TextPosition from, TextPosition to) const = 0;
    // RTF of the text between two positions, with its formats: rich documents only. Made a
    // piece at a time; nothing once `stop` is requested.
    virtual QByteArray rtf(TextPosition, TextPosition, std::stop_token) const { return {}; }

    // The caret position nearest a position: inside its line, at the start of a character.
    virtual TextPosition nearestPosition(TextPosition position) const = 0;

    // Flat offsets (see TRichEdit::OffsetOf).
    virtual qint64 offsetOf(TextPosition position) const = 0;
    // The caret position at an offset, or before it where the offset falls inside a character.
    virtual TextPosition positionOfOffset(qint64 offset) const = 0;
    virtual qint64 characterCount() const = 0;
    // The offsets' characters from start to end, line ends as they count.
    virtual QString offsetText(qint64 start, qint64 end) const = 0;

private:
    std::atomic<bool> complete_ = true;
};

} // namespace vcl
