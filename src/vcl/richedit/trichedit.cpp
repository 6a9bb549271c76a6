#include "trichedit.h"

#include "core/documentfile.h"
#include "core/fontsize.h"
#include "core/plaintext.h"
#include "core/richtextmark.h"
#include "core/rtf.h"
#include "keyactions.h"
#include "plainview.h"
#include "richview.h"
#include "selectioncopy.h"
#include "trichedit_accessible.h"
#include "vcl/forms/consts.h"
#include "vcl/forms/exception.h"
#include "viewformat.h"
#include "viewplacement.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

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
    connect(&blink_, &CaretBlink::toggled, this,
            [this] { viewport()->update(toLogical(caretRect())); });

    view_ = std::make_shared<PlainView>(std::make_shared<ostrevel::PlainText>());
    applyFormat();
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

QStringList TRichEdit::Lines() const {
    QStringList lines;
    if (view_->characterCount() == 0)
        return lines;
    for (qint64 line = 0; line < view_->lineCount(); ++line)
        lines.append(LineText(line));
    return lines;
}

void TRichEdit::SetLines(const QStringList& lines) {
    LoadFromBytes(lines.join(QStringLiteral("\r\n")).toLocal8Bit().toStdString());
}

ViewFormat TRichEdit::viewFormat(qreal devicePixelRatio) const {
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
    view_ = std::move(view);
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
    load(std::make_unique<ostrevel::DocumentFile>(std::move(*file)));
}

void TRichEdit::LoadFromBytes(std::string bytes) {
    reader_.stop();
    std::unique_ptr<ostrevel::ByteSource> source;
    try {
        source = std::make_unique<ostrevel::MemorySource>(std::move(bytes));
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
    load(std::move(source));
    reader_.readToEnd();
}

void TRichEdit::load(std::unique_ptr<ostrevel::ByteSource> source) {
    const ostrevel::LoadOptions options{.plainOnly = plainText_,
                                        .maxLength = static_cast<std::size_t>(maxLength_)};
    try {
        replaceView(reader_.start(std::move(source), options));
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
}

void TRichEdit::documentGrew(qint64 firstChanged) {
    updateScrollBars();
    invalidateLines(firstChanged, view_->lineCount() - 1);
    notifyAccessibility(true);
}

void TRichEdit::CopyToClipboard() {
    if (!HasSelection())
        return;
    PutOnClipboard(std::make_unique<SelectionCopy>(view_, SelectionStart(), SelectionEnd()));
}

void TRichEdit::PutOnClipboard(std::unique_ptr<QMimeData> mimeData) {
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(mimeData.release());
}

void TRichEdit::SelectAll() {
    reader_.readToEnd();
    const qint64 last = view_->lineCount() - 1;
    SetSelection({0, 0}, {last, view_->lineLength(last)});
}

bool TRichEdit::IsRichText() const {
    return view_->isRich();
}

qint64 TRichEdit::LineCount() const {
    return view_->lineCount();
}

QString TRichEdit::LineText(qint64 line) const {
    return view_->text({line, 0}, {line, view_->lineLength(line)});
}

TextPosition TRichEdit::SelectionStart() const {
    return std::min(anchor_, caret_);
}

TextPosition TRichEdit::SelectionEnd() const {
    return std::max(anchor_, caret_);
}

QString TRichEdit::SelectedText() const {
    return view_->text(SelectionStart(), SelectionEnd());
}

void TRichEdit::SetSelection(TextPosition anchor, TextPosition caret) {
    auto clampPosition = [this](TextPosition p) {
        p.line = std::clamp<qint64>(p.line, 0, view_->lineCount() - 1);
        p.index = std::clamp<qint64>(p.index, 0, view_->lineLength(p.line));
        return p;
    };
    select(clampPosition(anchor), clampPosition(caret));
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
    return PlainView::cellOf(viewFormat(devicePixelRatio).font);
}

int TRichEdit::FontPixelHeight() const {
    return view_->fontPixelHeight();
}

qreal TRichEdit::DevicePixelRatio() const {
    return frameRatio_;
}

// Geometry

QSize TRichEdit::deviceViewportSize() const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return QSize(static_cast<int>(std::ceil(viewport()->width() * ratio)),
                 static_cast<int>(std::ceil(viewport()->height() * ratio)));
}

qint64 TRichEdit::topLine() const {
    return bars_.topLine();
}

ViewPlacement TRichEdit::placement() const {
    return bars_.placement(*view_, deviceViewportSize());
}

void TRichEdit::updateScrollBars() {
    bars_.fit(*view_, deviceViewportSize());
}

// Painting

void TRichEdit::invalidate() {
    frame_.invalidate();
    viewport()->update();
}

void TRichEdit::invalidateLines(qint64 first, qint64 last) {
    if (view_->isRich()) {
        invalidate();
        return;
    }
    const qint64 top = topLine();
    const int h = view_->cellSize().height();
    const QSize size = deviceViewportSize();
    const qint64 from = std::max<qint64>(first - top, 0);
    const qint64 to = std::min<qint64>(last - top, size.height() / h + 1);
    if (to < from)
        return;
    const QRect rows(0, static_cast<int>(from * h), size.width(),
                     static_cast<int>((to - from + 1) * h));
    frame_.invalidate(rows);
    viewport()->update(toLogical(rows));
}

QRect TRichEdit::toLogical(const QRect& device) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio)
        .toAlignedRect();
}

bool TRichEdit::selectionShown() const {
    return !hideSelection_ || focusShown_;
}

void TRichEdit::render(QImage& frame, const QRect& deviceRect, const DocumentView& view, qint64 top,
                       qint64 left) const {
    PaintRequest request;
    request.clip = deviceRect;
    request.topLine = top;
    request.left = left;
    request.showSelection = selectionShown();
    request.selectionStart = SelectionStart();
    request.selectionEnd = SelectionEnd();
    view.paint(frame, request);
}

QRect TRichEdit::caretRect() const {
    const int width = std::max(1, static_cast<int>(std::lround(viewport()->devicePixelRatioF())));
    return placement().caretRect(caret_, width);
}

void TRichEdit::paintEvent(QPaintEvent* event) {
    const qreal ratio = viewport()->devicePixelRatioF();
    if (ratio != frameRatio_)
        applyFormat();
    frame_.fit(deviceViewportSize());
    const QRect exposed = event->rect();
    const QRect deviceExposed = QRectF(exposed.x() * ratio, exposed.y() * ratio,
                                       exposed.width() * ratio, exposed.height() * ratio)
                                    .toAlignedRect() &
                                frame_.rect();
    const qint64 top = topLine();
    const qint64 left = bars_.left(*view_);
    frame_.bringUpToDate(deviceExposed, [&](QImage& frame, const QRect& rect) {
        render(frame, rect, *view_, top, left);
    });
    // Rich paragraphs measured for this paint may be wider than any before: the horizontal
    // range follows once the paint is over.
    if (bars_.widthChanged(*view_))
        QMetaObject::invokeMethod(this, &TRichEdit::updateScrollBars, Qt::QueuedConnection);

    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    // From here on in device pixels: the frame goes onto the screen one to one, by plain copy
    // even where the pixel ratio is fractional.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(0, 0), frame_.image());
    if (focusShown_ && blink_.on() && hasFocus())
        painter.fillRect(caretRect(), font_.Color);
}

void TRichEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    view_->setAlignWidth(deviceViewportSize().width());
    updateScrollBars();
    invalidate();
}

void TRichEdit::scrollContentsBy(int dx, int dy) {
    view_->setAlignWidth(deviceViewportSize().width());
    const qint64 shiftX = static_cast<qint64>(dx) * bars_.horizontalUnit(*view_);
    const qint64 shiftY = static_cast<qint64>(dy) * view_->cellSize().height();
    const QSize size = frame_.rect().size();
    // Rich lines differ in height; a far jump redraws everything anyway.
    if ((dy != 0 && view_->isRich()) || std::abs(shiftX) >= size.width() ||
        std::abs(shiftY) >= size.height() ||
        !frame_.scroll(static_cast<int>(shiftX), static_cast<int>(shiftY))) {
        invalidate();
        return;
    }
    // The window system can move the shown pixels too when the shift is whole logical pixels.
    const qreal lx = static_cast<qreal>(shiftX) / frameRatio_;
    const qreal ly = static_cast<qreal>(shiftY) / frameRatio_;
    if (lx == std::floor(lx) && ly == std::floor(ly))
        viewport()->scroll(static_cast<int>(lx), static_cast<int>(ly));
    else
        viewport()->update();
}

QImage TRichEdit::RenderImage(qreal devicePixelRatio) {
    const QSize size(static_cast<int>(std::ceil(viewport()->width() * devicePixelRatio)),
                     static_cast<int>(std::ceil(viewport()->height() * devicePixelRatio)));
    QImage image(size, GlyphAtlas::format);
    view_->setFormat(viewFormat(devicePixelRatio));
    view_->setAlignWidth(size.width());
    render(image, image.rect(), *view_, topLine(), bars_.left(*view_));
    image.setDevicePixelRatio(devicePixelRatio);
    applyFormat();
    return image;
}

// Caret and selection

void TRichEdit::placeCaret(TextPosition position, bool extend) {
    select(extend ? anchor_ : position, position);
}

void TRichEdit::select(TextPosition anchor, TextPosition caret) {
    const TextPosition oldStart = SelectionStart();
    const TextPosition oldEnd = SelectionEnd();
    const bool hadSelection = HasSelection();
    const QRect oldCaret = caretRect();
    anchor_ = anchor;
    caret_ = caret;
    if (hadSelection || HasSelection()) {
        const qint64 first = std::min(oldStart.line, SelectionStart().line);
        const qint64 last = std::max(oldEnd.line, SelectionEnd().line);
        invalidateLines(first, last);
    }
    viewport()->update(toLogical(oldCaret));
    bars_.reveal(*view_, caret_, deviceViewportSize());
    viewport()->update(toLogical(caretRect()));
    blink_.restart(hasFocus());
    notifyAccessibility(false);
    if (HasSelection() && (SelectionStart() != oldStart || SelectionEnd() != oldEnd))
        offerPrimarySelection(view_, SelectionStart(), SelectionEnd());
}

void TRichEdit::move(CaretMove how, bool extend) {
    // The end of the document, or of its last line, not of what has been read so far.
    if (how == CaretMove::documentEnd ||
        (how == CaretMove::end && caret_.line == view_->lineCount() - 1))
        reader_.readToEnd();
    const Selection moved =
        moveCaret(*view_, {anchor_, caret_, desiredX_}, how, extend, placement().visibleRows());
    if (how == CaretMove::pageUp || how == CaretMove::pageDown) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() +
                      (how == CaretMove::pageUp ? -bar->pageStep() : bar->pageStep()));
    }
    select(moved.anchor, moved.caret);
    desiredX_ = moved.desiredX;
}

void TRichEdit::selectWordAt(TextPosition position) {
    const auto [start, end] = view_->wordAt(position);
    select({position.line, start}, {position.line, end});
}

// Input

void TRichEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<KeyAction> action = keyActionFor(*event);
    if (!action) {
        // Read-only: typing changes nothing, and the key goes on to the window.
        event->ignore();
        return;
    }
    switch (action->kind) {
    case KeyAction::Kind::copy:
        CopyToClipboard();
        break;
    case KeyAction::Kind::selectAll:
        SelectAll();
        break;
    case KeyAction::Kind::move:
        move(action->move, action->extend);
        break;
    case KeyAction::Kind::scrollLineUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case KeyAction::Kind::scrollLineDown:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    }
}

TextPosition TRichEdit::PositionAt(QPoint viewportPoint) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return placement().positionAt(static_cast<qint64>(std::floor(viewportPoint.x() * ratio)),
                                  static_cast<qint64>(std::floor(viewportPoint.y() * ratio)));
}

QPoint TRichEdit::PointAt(TextPosition position) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    const QPoint device = placement().pointAt(position);
    return QPoint(static_cast<int>(std::floor(device.x() / ratio)),
                  static_cast<int>(std::floor(device.y() / ratio)));
}

void TRichEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    placeCaret(PositionAt(event->position().toPoint()), shift);
    drag_.begin(event->position().toPoint());
}

QRect TRichEdit::dragArea() const {
    return viewport()->rect();
}

void TRichEdit::dragScroll(int dx, int dy) {
    if (dy != 0)
        verticalScrollBar()->triggerAction(dy < 0 ? QAbstractSlider::SliderSingleStepSub
                                                  : QAbstractSlider::SliderSingleStepAdd);
    if (dx != 0)
        horizontalScrollBar()->triggerAction(dx < 0 ? QAbstractSlider::SliderSingleStepSub
                                                    : QAbstractSlider::SliderSingleStepAdd);
}

void TRichEdit::dragSelectTo(QPoint inside, const std::optional<WordSpan>& word) {
    const TextPosition position = PositionAt(inside);
    if (!word) {
        placeCaret(position, true);
        return;
    }
    const Selection words = extendByWords(*view_, word->start, word->end, position);
    select(words.anchor, words.caret);
}

void TRichEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_.active() || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    drag_.moveTo(event->position().toPoint());
}

void TRichEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Left for the owner, whose event filter opens the context menu.
        event->ignore();
        return;
    }
    drag_.end();
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selectWordAt(PositionAt(event->position().toPoint()));
    drag_.beginByWords({SelectionStart(), SelectionEnd()});
}

void TRichEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (!focusShown_) {
        focusShown_ = true;
        invalidate();
    }
    blink_.restart(hasFocus());
}

void TRichEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // A popup (the context menu) over the viewer leaves its selection in sight.
    if (event->reason() != Qt::PopupFocusReason) {
        focusShown_ = false;
        invalidate();
    }
    blink_.stop();
    viewport()->update();
}

void TRichEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyFormat();
}

// Accessibility offsets

qint64 TRichEdit::OffsetOf(TextPosition position) const {
    return view_->lineOffset(position.line) + position.index;
}

TextPosition TRichEdit::PositionOfOffset(qint64 offset) const {
    offset = std::clamp<qint64>(offset, 0, view_->characterCount());
    const qint64 line = view_->lineOfOffset(offset);
    return {line, std::min(offset - view_->lineOffset(line), view_->lineLength(line))};
}

qint64 TRichEdit::CharacterCount() const {
    return view_->characterCount();
}

QString TRichEdit::TextInOffsets(qint64 start, qint64 end) const {
    return view_->offsetText(start, end);
}

QRect TRichEdit::CharacterRect(qint64 offset) const {
    return toLogical(placement().characterRect(PositionOfOffset(offset)));
}

void TRichEdit::notifyAccessibility(bool textChanged) {
    notifyRichEditAccessibility(this, textChanged);
}

} // namespace vcl
