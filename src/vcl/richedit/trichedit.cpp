#include "vcl/richedit/trichedit.h"

#include "core/documentfile.h"
#include "core/plaintext.h"
#include "vcl/failures/consts.h"
#include "vcl/failures/exception.h"
#include "vcl/richedit/clipboard/copiedselection.h"
#include "vcl/richedit/clipboard/selectioncopy.h"
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/faces/viewformat.h"
#include "vcl/richedit/frame/ratiowatch.h"
#include "vcl/richedit/frame/scrollbargrooves.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/richview.h"
#include "vcl/richedit/trichedit_accessible.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace vcl {

TRichEdit::TRichEdit(QWidget* parent) : QAbstractScrollArea(parent), font_(defaultViewerFont()) {
    installRichEditAccessibility();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The owner shows the context menu from the right button's release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setCursor(Qt::IBeamCursor);
    // Every pixel of the viewport comes from the frame.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);

    connect(&reader_, &IdleReader::grew, this, &TRichEdit::documentGrew);
    auto* grooves = new ScrollBarGrooves;
    grooves->setParent(this);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setStyle(grooves);
        // The user's own scrolling, by the bars, the wheel or keys, leaves the place gone back to.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { stopGoingOn(); });
    }
    connect(&blink_, &CaretBlink::toggled, this,
            [this] { damage_.add(toLogical(caretRect(caret_))); });

    view_ = std::make_shared<PlainView>(std::make_shared<ostrevel::PlainText>());
    applyFormat();
    connect(new RatioWatch(viewport()), &RatioWatch::mayHaveChanged, this, [this] {
        if (viewport()->devicePixelRatioF() != frameRatio_)
            applyFormat();
    });
}

TRichEdit::~TRichEdit() = default;

void TRichEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
}

void TRichEdit::SetScrollBars(TScrollStyle style) {
    bars_.setStyle(style);
}

void TRichEdit::SetHideScrollBars(bool hide) {
    bars_.setHideWhenUnneeded(hide);
}

void TRichEdit::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
}

void TRichEdit::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    invalidate();
}

void TRichEdit::SetPlainText(bool plain) {
    plainText_ = plain;
}

// A negative length becomes 0, no limit. Like PlainText, the value is read when a load starts, so
// the document now shown is not cut.
void TRichEdit::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
}

void TRichEdit::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (style == TBorderStyle::bsNone)
        setFrameStyle(QFrame::NoFrame);
    else
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void TRichEdit::SetColor(const QColor& color) {
    color_ = color;
    applyFormat();
}

void TRichEdit::SetFont(const TFont& font) {
    font_ = font;
    applyFormat();
}

// Gives an empty list, not a list of one empty string, for a document without characters. While a
// document is still arriving, only the lines read so far are in it.
QStringList TRichEdit::Lines() const {
    QStringList lines;
    if (view_->characterCount() == 0)
        return lines;
    for (qint64 line = 0; line < view_->lineCount(); ++line)
        lines.append(LineText(line));
    return lines;
}

void TRichEdit::SetLines(const QStringList& lines) {
    // The lines are characters, not a file's bytes: they show as they are, in no code page.
    loadBytes(lines.join(QStringLiteral("\r\n")).toUtf8().toStdString(), true);
}

ViewFormat TRichEdit::viewFormat(qreal devicePixelRatio) const {
    // Scaling the dpi makes the format's sizes device pixels: 96 dpi at a ratio of 1.5 is laid out
    // as 144.
    return makeViewFormat(font_, color_, palette(), viewport()->logicalDpiY() * devicePixelRatio);
}

void TRichEdit::applyFormat() {
    frameRatio_ = viewport()->devicePixelRatioF();
    view_->setFormat(viewFormat(frameRatio_));
    view_->setAlignWidth(deviceViewportSize().width());
    updateScrollBars();
    invalidate();
}

void TRichEdit::replaceView(std::shared_ptr<DocumentView> view) {
    offered_.reset();
    view_ = std::move(view);
    // A picture decoded is drawn at once; a view let go takes its connection with it.
    if (view_->isRich())
        static_cast<RichView&>(*view_).onPictureDecoded(this, &TRichEdit::invalidate);
    stopGoingOn();
    anchor_ = caret_ = TextPosition{};
    desiredX_ = -1;
    drag_.end();
    applyFormat();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    invalidate();
    blink_.restart(hasFocus());
    notifyAccessibility(true);
}

void TRichEdit::Clear() {
    reader_.stop();
    replaceView(std::make_shared<PlainView>(std::make_shared<ostrevel::PlainText>()));
}

void TRichEdit::LoadFromFile(const QByteArray& documentPath) {
    // POSIX takes blanks at the end of a name literally: the file the arguments name is the
    // path without the blank that the joining put after the last one.
    QByteArray path = documentPath;
    if (path.endsWith(' '))
        path.chop(1);
    reader_.stop();
    std::optional<ostrevel::DocumentFile> file = ostrevel::DocumentFile::open(path.toStdString());
    if (!file)
        throw Exception(consts::fileOpenError().arg(QString::fromLocal8Bit(documentPath)));
    // A screen reader names the viewer by the document it shows.
    setAccessibleName(QString::fromLocal8Bit(path));
    load(std::make_unique<ostrevel::DocumentFile>(std::move(*file)), false);
}

void TRichEdit::LoadFromBytes(std::string bytes) {
    loadBytes(std::move(bytes), false);
}

void TRichEdit::loadBytes(std::string bytes, bool givenText) {
    reader_.stop();
    std::unique_ptr<ostrevel::ByteSource> source;
    try {
        source = std::make_unique<ostrevel::MemorySource>(std::move(bytes));
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
    load(std::move(source), givenText);
    reader_.readToEnd();
}

void TRichEdit::load(std::unique_ptr<ostrevel::ByteSource> source, bool givenText) {
    const ostrevel::LoadOptions options{.plainOnly = plainText_,
                                        .givenText = givenText,
                                        .maxLength = static_cast<std::size_t>(maxLength_)};
    try {
        replaceView(reader_.start(std::move(source), options));
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
    // The window shows the document's first screen before the rest of it is read on.
    if (isVisible())
        reader_.awaitFrame(viewport());
}

void TRichEdit::documentGrew(qint64 firstChanged) {
    // The bars come first because a scroll bar clamps a value past its range, and the last two
    // calls may go further into the document than was possible before.
    updateScrollBars();
    invalidateLines(firstChanged, view_->lineCount() - 1);
    notifyAccessibility(true);
    goOnToPlace();
    followEnd();
}

void TRichEdit::CopyToClipboard() {
    if (!HasSelection())
        return;
    // A selection that goes on to the document's end holds all of it, however much of it is
    // still to be read: the copy is made once it is, when a program asks.
    PutOnClipboard(std::make_unique<SelectionCopy>(copiedSelection()));
}

std::shared_ptr<CopiedSelection> TRichEdit::copiedSelection() {
    const bool toEnd = followedEnd_ && followedEnd_->extend;
    // The selection offered as PRIMARY is the same one: what is made of it serves both.
    if (!offered_ || !offered_->same(view_.get(), SelectionStart(), SelectionEnd(), toEnd))
        offered_ =
            std::make_shared<CopiedSelection>(view_, SelectionStart(), SelectionEnd(), toEnd);
    return offered_;
}

void TRichEdit::PutOnClipboard(std::unique_ptr<QMimeData> mimeData) {
    putOnSystemClipboard(std::move(mimeData), QClipboard::Clipboard);
}

bool TRichEdit::IsRichText() const {
    return view_->isRich();
}

qint64 TRichEdit::LineCount() const {
    return view_->lineCount();
}

QString TRichEdit::LineText(qint64 line) const {
    // The line's length is the index before its line end, so the text comes without the line
    // break.
    return view_->text({line, 0}, {line, view_->lineLength(line)});
}

QFont TRichEdit::FontAt(TextPosition position) const {
    return view_->fontAt(position);
}

QColor TRichEdit::TextColorAt(TextPosition position) const {
    return view_->colorAt(position);
}

QSize TRichEdit::CellSize() const {
    return view_->cellSize();
}

QSize TRichEdit::CellSizeAt(qreal devicePixelRatio) const {
    // Worked out from a format made for the asking, so the view keeps its own, and the answer is
    // the plain grid's cell even while rich text is shown.
    return PlainView::cellOf(viewFormat(devicePixelRatio).font);
}

int TRichEdit::FontPixelHeight() const {
    return view_->fontPixelHeight();
}

qreal TRichEdit::DevicePixelRatio() const {
    return frameRatio_;
}

void TRichEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The format is made from the palette, so the view would keep the old colours without this.
    if (event->type() == QEvent::PaletteChange)
        applyFormat();
}

} // namespace vcl
