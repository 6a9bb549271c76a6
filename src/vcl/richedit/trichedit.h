#pragma once

#include "core/bytesource.h"
#include "vcl/controls/tfont.h"
#include "vcl/controls/vcltypes.h"
#include "vcl/richedit/frame/caretblink.h"
#include "vcl/richedit/frame/heldbackground.h"
#include "vcl/richedit/frame/viewplacement.h"
#include "vcl/richedit/frame/viewportdamage.h"
#include "vcl/richedit/frame/viewscrollbars.h"
#include "vcl/richedit/input/caretmoves.h"
#include "vcl/richedit/input/selectiondrag.h"
#include "vcl/richedit/input/textposition.h"
#include "vcl/richedit/reading/idlereader.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class QMimeData;

namespace vcl {

class CopiedSelection;
class DocumentView;
class PlainView;
struct PaintRequest;
struct ViewFormat;

// The viewer: a read-only text control over a plain document (a cell grid of code page 437
// glyphs, its art drawn as geometry) or a rich one (paragraphs laid out by Qt as they come
// into view). The user scrolls, places the caret and selects; the text never changes but by
// loading. The control wires its parts to Qt's events: the document view and its reader, the
// viewport's pixels, the scroll bars, the caret's blink and the pointer's drag.
class TRichEdit : public QAbstractScrollArea, private SelectionDrag::Host {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(vcl::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool HideScrollBars READ HideScrollBars WRITE SetHideScrollBars)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(bool PlainText READ PlainText WRITE SetPlainText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vcl::TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)

public:
    explicit TRichEdit(QWidget* parent = nullptr);
    ~TRichEdit() override;

    // The viewer never edits: its text changes only by loading, whatever ReadOnly holds.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TScrollStyle ScrollBars() const { return bars_.style(); }
    void SetScrollBars(TScrollStyle style);
    bool HideScrollBars() const { return bars_.hideWhenUnneeded(); }
    void SetHideScrollBars(bool hide);
    // Lines are never wrapped; the setting is kept as the layout gives it (false).
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    // Load plain text only, never rich text.
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool plain);
    // Most characters a load keeps, counted as the flat offsets count them (bytes of plain
    // text; UTF-16 units and paragraph ends of rich text); 0 means no limit but memory.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // The default text format: all of a plain document, and whatever rich text leaves unset.
    // Applies at once; nothing is reloaded.
    TFont Font() const { return font_; }
    void SetFont(const TFont& font);
    // The text as lines of the glyphs shown; setting it loads those lines as plain text.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    void Clear();
    // Loads the file: its first piece shows at once, the rest is read while the program waits
    // for input. The path is the document path as built, its final blank included; the file
    // opened is the path without that blank. Throws Exception with the open error or the load
    // error.
    void LoadFromFile(const QByteArray& documentPath);
    // Rich text if the bytes are rich text, else plain text from the same bytes. Throws
    // Exception with the load error when even plain text cannot be held.
    void LoadFromBytes(std::string bytes);
    // Puts the selection on the clipboard, as a reference to the document that is made into
    // text only when pasted, at once whatever its size and however much of the document is
    // still to be read; with nothing selected the clipboard stays.
    void CopyToClipboard();
    void SelectAll();

    // What the viewer holds and shows.
    bool IsRichText() const;
    // The document is still arriving: it is read on while the program waits for input.
    bool Reading() const { return reader_.reading(); }
    qint64 LineCount() const;
    QString LineText(qint64 line) const;
    TextPosition CaretPosition() const { return caret_; }
    TextPosition SelectionStart() const;
    TextPosition SelectionEnd() const;
    bool HasSelection() const { return anchor_ != caret_; }
    QString SelectedText() const;
    void SetSelection(TextPosition anchor, TextPosition caret);
    // Where the reader is: what a new load of the same document returns to.
    struct ReadingPlace {
        qint64 topLine = 0;       // the first line in view
        int horizontalScroll = 0; // the horizontal scroll bar's value
        TextPosition anchor;
        TextPosition caret;
    };
    ReadingPlace Place() const;
    // Goes back to a place in the document now loaded. A document still arriving is read for a
    // moment towards it; a place further in is gone to once it is read, unless the user has
    // moved by then. What lies past the end of a shorter document clamps to its end.
    void GoToPlace(const ReadingPlace& place);
    // The font and colour of the character at a position.
    QFont FontAt(TextPosition position) const;
    QColor TextColorAt(TextPosition position) const;
    // The plain text's cell and the default font's character height, in device pixels.
    QSize CellSize() const;
    // The cell the plain grid would have at another device pixel ratio.
    QSize CellSizeAt(qreal devicePixelRatio) const;
    int FontPixelHeight() const;
    qreal DevicePixelRatio() const;
    // The viewport point (logical pixels) at the left of a position's character cell, middle
    // height: where a click places the caret before that character.
    QPoint PointAt(TextPosition position) const;
    TextPosition PositionAt(QPoint viewportPoint) const;
    // The view drawn anew into an image of its size at the given device pixel ratio (for
    // checking what it draws at densities the screen does not have).
    QImage RenderImage(qreal devicePixelRatio) const;

    // The flat text offsets that accessibility uses: one per byte of code page 437 text, one per
    // UTF-16 unit of Unicode plain text (line ends counted as their bytes in both), one per
    // UTF-16 unit of rich text plus one per paragraph end.
    qint64 OffsetOf(TextPosition position) const;
    TextPosition PositionOfOffset(qint64 offset) const;
    qint64 CharacterCount() const;
    QString TextInOffsets(qint64 start, qint64 end) const;
    QRect CharacterRect(qint64 offset) const;

protected:
    // Where copied data goes: the system clipboard, which takes it over. A test may replace it.
    virtual void PutOnClipboard(std::unique_ptr<QMimeData> data);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Loading and the default format.
    // Loads bytes as a file's, or as text the program holds (`givenText`).
    void loadBytes(std::string bytes, bool givenText);
    void load(std::unique_ptr<ostrevel::ByteSource> source, bool givenText);
    void documentGrew(qint64 firstChanged);
    void replaceView(std::shared_ptr<DocumentView> view);
    ViewFormat viewFormat(qreal devicePixelRatio) const;
    void applyFormat();
    // Going back to the reader's place.
    bool placeRead(const ReadingPlace& place) const;
    void goOnToPlace();
    // The user has moved: neither a place nor an end is gone on to any longer.
    void stopGoingOn();
    void showPlace(const ReadingPlace& place);
    // While a place is gone back to, the window keeps the pixels it shows.
    void holdFrame(bool hold);

    // Where the view stands, and its pixels. What the view shows is laid out wherever it
    // comes to stand, so a paint only draws.
    void layOutView();
    // Lays the view out and fits the ranges to it.
    void updateScrollBars();
    // Fits the ranges again where what was measured since has widened the document.
    void followWidth();
    // Moves or marks the pixels that a scroll by that many units changes.
    void moveFrame(int dx, int dy);
    // The device pixels the view's lines move by when its top line goes from oldTop to top.
    qint64 linesHeight(qint64 top, qint64 oldTop, int most) const;
    qint64 topLine() const;
    QSize deviceViewportSize() const;
    ViewPlacement placement() const;
    void invalidate();
    void invalidateLines(qint64 first, qint64 last);
    PaintRequest paintRequest(const QRect& deviceRect, qint64 top, qint64 left) const;
    QRect caretRect(TextPosition position) const; // the caret there, device pixels
    QRect toLogical(const QRect& device) const;
    bool selectionShown() const;

    // The caret and the selection.
    void placeCaret(TextPosition position, bool extend);
    void select(TextPosition anchor, TextPosition caret);
    void move(CaretMove how, bool extend);
    // Goes on to the end the caret was sent to, now that more of the document is read.
    void followEnd();
    void selectWordAt(TextPosition position);
    // The selection as a copy, the one last offered when it is the same.
    std::shared_ptr<CopiedSelection> copiedSelection();
    void notifyAccessibility(bool textChanged);

    // What the pointer's drag asks of the viewer.
    QRect dragArea() const override;
    void dragScroll(int dx, int dy) override;
    void dragSelectTo(QPoint inside, const std::optional<WordSpan>& word) override;

    // Shared with the copies taken of it, which outlive a load of another document.
    std::shared_ptr<DocumentView> view_;
    std::shared_ptr<CopiedSelection> offered_; // the selection last offered as PRIMARY
    bool readOnly_ = true;
    bool wordWrap_ = false;
    bool hideSelection_ = true;
    bool plainText_ = false;
    int maxLength_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
    QColor color_ = Qt::black;
    TFont font_;

    TextPosition anchor_;
    TextPosition caret_;
    qint64 desiredX_ = -1; // content x kept by up and down moves; -1: take the caret's
    SelectionDrag drag_{*this};
    IdleReader reader_;
    std::optional<ReadingPlace> pendingPlace_; // to go to once read
    bool holdingFrame_ = false;
    // An end of the document, or of its last line, that the caret goes on to as it is read.
    struct FollowedEnd {
        CaretMove how;
        bool extend;
    };
    std::optional<FollowedEnd> followedEnd_;

    CaretBlink blink_;
    bool focusShown_ = false; // the caret and selection show (focus, or a popup of ours over it)

    ViewScrollBars bars_{*this};
    qreal frameRatio_ = 0; // the device pixel ratio the view's format is for
    ViewportDamage damage_{*viewport()};
    HeldBackground held_; // what the window's pixels of the viewport hold as background
};

} // namespace vcl
