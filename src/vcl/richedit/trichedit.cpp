#include "trichedit.h"

#include "../consts.h"
#include "../exception.h"
#include "core/documentfile.h"
#include "core/fontsize.h"
#include "core/plaintext.h"
#include "core/richtextmark.h"
#include "core/rtf.h"
#include "plainview.h"
#include "richview.h"
#include "trichedit_accessible.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace vcl {

namespace {

// The type under which a copy offers the document's own bytes beside UTF-8 text.
const QString nativeMimeType = QStringLiteral("text/plain;charset=IBM437");
const QString fallbackFamily = QStringLiteral("DejaVu Sans Mono");
// A content x beyond the end of any line, for the End key.
constexpr qint64 farRight = qint64{1} << 48;
// While dragging a selection past the view's edge, scroll this often.
constexpr int autoScrollInterval = 50;

// A plain file larger than this shows as soon as its first bytes are read; the rest is read in
// pieces of readSlice while the program waits for input, so the first frame of a file of
// hundreds of megabytes comes as fast as that of a small one.
constexpr std::size_t firstPiece = std::size_t{4} << 20;
constexpr std::size_t readSlice = std::size_t{16} << 20;

// The family that draws a font name: the name itself where the system has it, else a
// monospaced family that covers every code page 437 glyph, else the system's fixed font.
QString resolveFamily(const QString& name) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive))
        return name;
    if (families.contains(fallbackFamily, Qt::CaseInsensitive))
        return fallbackFamily;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

TFont defaultFont() {
    TFont font;
    font.Name = QStringLiteral("Terminal");
    font.Size = 10;
    font.Color = Qt::white;
    return font;
}

} // namespace

TRichEdit::TRichEdit(QWidget* parent) : QAbstractScrollArea(parent), font_(defaultFont()) {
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
    updateScrollBarPolicies();

    autoScrollTimer_.setInterval(autoScrollInterval);
    connect(&autoScrollTimer_, &QTimer::timeout, this, &TRichEdit::autoScroll);
    connect(&readTimer_, &QTimer::timeout, this, &TRichEdit::readOn);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        viewport()->update(toLogical(caretRect()));
    });

    view_ = std::make_unique<PlainView>(ostrevel::PlainText());
    applyFormat();
}

TRichEdit::~TRichEdit() = default;

void TRichEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
}

void TRichEdit::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    updateScrollBarPolicies();
}

void TRichEdit::SetHideScrollBars(bool hide) {
    hideScrollBars_ = hide;
    updateScrollBarPolicies();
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

void TRichEdit::updateScrollBarPolicies() {
    const Qt::ScrollBarPolicy shown =
        hideScrollBars_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    const bool horizontal =
        scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
    const bool vertical =
        scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? shown : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? shown : Qt::ScrollBarAlwaysOff);
}

ViewFormat TRichEdit::viewFormat(qreal devicePixelRatio) const {
    ViewFormat format;
    format.dpi = viewport()->logicalDpiY() * devicePixelRatio;
    QFont font(resolveFamily(font_.Name));
    font.setStyleHint(QFont::TypeWriter);
    // Glyphs are drawn at the device pixel height, so they stay crisp at any density.
    font.setPixelSize(std::max(1, ostrevel::pixelHeight(font_.Size, format.dpi)));
    font.setBold(font_.Bold);
    font.setItalic(font_.Italic);
    font.setUnderline(font_.Underline);
    format.font = font;
    format.text = font_.Color;
    format.background = color_;
    format.highlight = palette().color(QPalette::Active, QPalette::Highlight);
    format.highlightedText = palette().color(QPalette::Active, QPalette::HighlightedText);
    return format;
}

void TRichEdit::applyFormat() {
    frameRatio_ = viewport()->devicePixelRatioF();
    view_->setFormat(viewFormat(frameRatio_));
    view_->setAlignWidth(deviceViewportSize().width());
    updateScrollBars();
    invalidate();
}

void TRichEdit::replaceView(std::unique_ptr<DocumentView> view) {
    stopReading();
    view_ = std::move(view);
    anchor_ = caret_ = TextPosition{};
    desiredX_ = -1;
    dragging_ = false;
    autoScrollTimer_.stop();
    applyFormat();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    invalidate();
    restartBlink();
    notifyAccessibility(true);
}

void TRichEdit::Clear() {
    replaceView(std::make_unique<PlainView>(ostrevel::PlainText()));
}

void TRichEdit::LoadFromFile(const QByteArray& documentPath) {
    // POSIX takes blanks at the end of a name literally: the file the arguments name is the
    // path without the blank that the joining put after the last one.
    QByteArray path = documentPath;
    if (path.endsWith(' '))
        path.chop(1);
    stopReading();
    std::optional<ostrevel::DocumentFile> file = ostrevel::DocumentFile::open(path.toStdString());
    if (!file)
        throw Exception(consts::fileOpenError().arg(QString::fromLocal8Bit(documentPath)));
    try {
        const std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : SIZE_MAX;
        ostrevel::PlainText text = ostrevel::PlainText::arriving(
            static_cast<std::size_t>(std::min<std::uint64_t>(file->sizeWhenOpened(), limit)));
        ostrevel::readInto(text, *file, firstPiece, limit);
        const bool rich = !plainText_ && ostrevel::isRichText(text.bytes());
        if (rich)
            ostrevel::readInto(text, *file, SIZE_MAX, limit);
        if (file->ended() || text.bytes().size() >= limit)
            text.finish();
        std::unique_ptr<DocumentView> view;
        if (rich) {
            if (auto document = ostrevel::readRtf(text.bytes())) {
                text = ostrevel::PlainText(); // the bytes are done with once read
                view = std::make_unique<RichView>(std::move(*document));
            }
        }
        PlainView* plain = nullptr;
        if (!view) {
            auto plainView = std::make_unique<PlainView>(std::move(text));
            plain = plainView.get();
            view = std::move(plainView);
        }
        replaceView(std::move(view));
        if (plain != nullptr && plain->arriving()) {
            arriving_ = plain;
            reading_ = std::move(file);
            readTimer_.start();
        }
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
}

void TRichEdit::readOn() {
    if (arriving_ == nullptr || !reading_) {
        stopReading();
        return;
    }
    const qint64 linesBefore = arriving_->lineCount();
    const std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : SIZE_MAX;
    bool done = false;
    arriving_->extend([&](ostrevel::PlainText& text) {
        try {
            ostrevel::readInto(text, *reading_, readSlice, limit);
            done = reading_->ended() || text.bytes().size() >= limit;
        } catch (const std::bad_alloc&) {
            // A file that grew past what memory holds: what was read stays, as at a read error.
            done = true;
        }
        if (done)
            text.finish();
    });
    if (done)
        stopReading();
    updateScrollBars();
    invalidateLines(std::max<qint64>(0, linesBefore - 1), view_->lineCount() - 1);
    notifyAccessibility(true);
}

void TRichEdit::readToEnd() {
    while (arriving_ != nullptr)
        readOn();
}

void TRichEdit::stopReading() {
    readTimer_.stop();
    reading_.reset();
    arriving_ = nullptr;
}

void TRichEdit::LoadFromBytes(std::string bytes) {
    ostrevel::ByteBuffer buffer;
    try {
        buffer = ostrevel::ByteBuffer(std::string_view(bytes));
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
    std::string().swap(bytes);
    load(std::move(buffer));
}

void TRichEdit::load(ostrevel::ByteBuffer bytes) {
    try {
        std::unique_ptr<DocumentView> view;
        if (!plainText_) {
            if (auto document = ostrevel::readRtf(bytes.view())) {
                // The file's bytes are done with once read; let them go before the view grows.
                bytes = ostrevel::ByteBuffer();
                view = std::make_unique<RichView>(std::move(*document));
            }
        }
        if (!view) {
            if (maxLength_ > 0 && bytes.size() > static_cast<std::size_t>(maxLength_))
                bytes.resize(static_cast<std::size_t>(maxLength_));
            view = std::make_unique<PlainView>(ostrevel::PlainText(std::move(bytes)));
        }
        replaceView(std::move(view));
    } catch (const std::bad_alloc&) {
        Clear();
        throw Exception(consts::loadStreamError());
    }
}

void TRichEdit::CopyToClipboard() {
    if (!HasSelection())
        return;
    std::unique_ptr<QMimeData> mimeData;
    try {
        mimeData = std::make_unique<QMimeData>();
        mimeData->setText(view_->text(SelectionStart(), SelectionEnd()));
        if (!view_->isRich())
            mimeData->setData(nativeMimeType, view_->nativeBytes(SelectionStart(), SelectionEnd()));
    } catch (const std::bad_alloc&) {
        // A selection too large to copy leaves the clipboard as it was, as an empty one does.
        return;
    }
    PutOnClipboard(std::move(mimeData));
}

void TRichEdit::PutOnClipboard(std::unique_ptr<QMimeData> mimeData) {
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(mimeData.release());
}

void TRichEdit::SelectAll() {
    readToEnd();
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
    return verticalScrollBar()->value();
}

qint64 TRichEdit::leftOffset() const {
    return horizontalScrollBar()->value() * horizontalScale_ * view_->cellSize().width();
}

int TRichEdit::visibleRows() const {
    return std::max(1, deviceViewportSize().height() / view_->cellSize().height());
}

std::optional<int> TRichEdit::lineTop(qint64 line) const {
    const qint64 top = topLine();
    if (line < top)
        return std::nullopt;
    const int height = deviceViewportSize().height();
    if (!view_->isRich()) {
        const qint64 y = (line - top) * view_->cellSize().height();
        return y < height ? std::optional<int>(static_cast<int>(y)) : std::nullopt;
    }
    int y = 0;
    for (qint64 l = top; l < line; ++l) {
        y += view_->lineHeight(l);
        if (y >= height)
            return std::nullopt;
    }
    return y;
}

qint64 TRichEdit::linesFittingAtEnd() const {
    const int height = deviceViewportSize().height();
    if (!view_->isRich())
        return std::max(1, height / view_->cellSize().height());
    qint64 fitting = 0;
    int used = 0;
    for (qint64 line = view_->lineCount() - 1; line >= 0; --line) {
        used += view_->lineHeight(line);
        if (used > height)
            break;
        ++fitting;
    }
    return std::max<qint64>(1, fitting);
}

void TRichEdit::updateScrollBars() {
    const QSize size = deviceViewportSize();
    scrolledWidth_ = view_->contentWidth();
    const qint64 lines = view_->lineCount();
    const qint64 vMax = std::clamp<qint64>(lines - linesFittingAtEnd(), 0, INT_MAX);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, static_cast<int>(vMax));
    vertical->setPageStep(visibleRows());
    vertical->setSingleStep(1);

    const qint64 step = view_->cellSize().width();
    const qint64 columns = (view_->contentWidth() + step - 1) / step;
    const qint64 viewColumns = std::max<qint64>(1, size.width() / step);
    // Columns are counted in int; a longer line scrolls several columns a unit.
    horizontalScale_ = std::max<qint64>(1, (columns + INT_MAX / 2 - 1) / (INT_MAX / 2));
    // Once lines are wider than the view, one column more leaves room for the caret after the
    // widest line's last character.
    const qint64 hMax = columns > viewColumns ? columns + 1 - viewColumns : 0;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, static_cast<int>((hMax + horizontalScale_ - 1) / horizontalScale_));
    horizontal->setPageStep(static_cast<int>(std::max<qint64>(1, viewColumns / horizontalScale_)));
    horizontal->setSingleStep(1);
}

// Painting

void TRichEdit::invalidate() {
    dirty_ = QRegion(QRect(QPoint(0, 0), deviceViewportSize()));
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
    dirty_ += rows;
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

void TRichEdit::renderDirty(const QRect& deviceRect) {
    const QRegion todo = dirty_ & deviceRect;
    for (const QRect& rect : todo)
        render(frame_, rect, *view_, topLine(), leftOffset());
    dirty_ -= todo;
}

QRect TRichEdit::caretRect() const {
    const std::optional<int> top = lineTop(caret_.line);
    if (!top)
        return {};
    const int row = view_->rowOf(caret_);
    const qreal ratio = viewport()->devicePixelRatioF();
    const auto x = view_->xOf(caret_) - leftOffset();
    if (x < -1 || x > deviceViewportSize().width())
        return {};
    const int width = std::max(1, static_cast<int>(std::lround(ratio)));
    return QRect(static_cast<int>(x), *top + view_->rowTop(caret_.line, row), width,
                 view_->rowHeight(caret_.line, row));
}

void TRichEdit::paintEvent(QPaintEvent* event) {
    const qreal ratio = viewport()->devicePixelRatioF();
    if (ratio != frameRatio_)
        applyFormat();
    const QSize size = deviceViewportSize();
    if (frame_.size() != size) {
        frame_ = QImage(size, GlyphAtlas::format);
        dirty_ = QRegion(frame_.rect());
    }
    const QRect exposed = event->rect();
    const QRect deviceExposed = QRectF(exposed.x() * ratio, exposed.y() * ratio,
                                       exposed.width() * ratio, exposed.height() * ratio)
                                    .toAlignedRect() &
                                frame_.rect();
    renderDirty(deviceExposed);
    // Rich paragraphs measured for this paint may be wider than any before: the horizontal
    // range follows once the paint is over.
    if (view_->contentWidth() != scrolledWidth_)
        QMetaObject::invokeMethod(this, &TRichEdit::updateScrollBars, Qt::QueuedConnection);

    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    // From here on in device pixels: the frame goes onto the screen one to one, by plain copy
    // even where the pixel ratio is fractional.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(0, 0), frame_);
    if (focusShown_ && caretOn_ && hasFocus())
        painter.fillRect(caretRect(), font_.Color);
}

void TRichEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    view_->setAlignWidth(deviceViewportSize().width());
    updateScrollBars();
    invalidate();
}

void TRichEdit::scrollContentsBy(int dx, int dy) {
    const QSize size = frame_.size();
    const qreal ratio = frameRatio_;
    view_->setAlignWidth(deviceViewportSize().width());
    const qint64 shiftX = static_cast<qint64>(dx) * horizontalScale_ * view_->cellSize().width();
    const qint64 shiftY = static_cast<qint64>(dy) * view_->cellSize().height();
    // Rich lines differ in height; a far jump redraws everything anyway.
    if (frame_.isNull() || (dy != 0 && view_->isRich()) || std::abs(shiftX) >= size.width() ||
        std::abs(shiftY) >= size.height()) {
        invalidate();
        return;
    }
    // Move the pixels already drawn; only what comes into view is drawn anew.
    const int sx = static_cast<int>(shiftX);
    const int sy = static_cast<int>(shiftY);
    const int rowBytes = (size.width() - std::abs(sx)) * 4;
    auto moveRow = [&](int y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(frame_.constScanLine(y - sy));
        auto* to = reinterpret_cast<std::uint32_t*>(frame_.scanLine(y));
        std::memmove(to + std::max(sx, 0), from + std::max(-sx, 0),
                     static_cast<std::size_t>(rowBytes));
    };
    if (sy > 0) {
        for (int y = size.height() - 1; y >= sy; --y)
            moveRow(y);
    } else {
        for (int y = 0; y < size.height() + sy; ++y)
            moveRow(y);
    }
    dirty_.translate(sx, sy);
    dirty_ &= QRegion(frame_.rect());
    if (sy > 0)
        dirty_ += QRect(0, 0, size.width(), sy);
    else if (sy < 0)
        dirty_ += QRect(0, size.height() + sy, size.width(), -sy);
    if (sx > 0)
        dirty_ += QRect(0, 0, sx, size.height());
    else if (sx < 0)
        dirty_ += QRect(size.width() + sx, 0, -sx, size.height());
    // The window system can move the shown pixels too when the shift is whole logical pixels.
    const qreal lx = sx / ratio;
    const qreal ly = sy / ratio;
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
    const qint64 left =
        horizontalScrollBar()->value() * horizontalScale_ * view_->cellSize().width();
    render(image, image.rect(), *view_, topLine(), left);
    image.setDevicePixelRatio(devicePixelRatio);
    applyFormat();
    return image;
}

// Caret and selection

void TRichEdit::moveCaret(TextPosition position, bool extend) {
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
    ensureCaretVisible();
    viewport()->update(toLogical(caretRect()));
    restartBlink();
    notifyAccessibility(false);
}

void TRichEdit::ensureCaretVisible() {
    QScrollBar* vertical = verticalScrollBar();
    const qint64 top = topLine();
    if (caret_.line < top) {
        vertical->setValue(static_cast<int>(caret_.line));
    } else if (!lineTop(caret_.line) || *lineTop(caret_.line) + view_->lineHeight(caret_.line) >
                                            deviceViewportSize().height()) {
        // Bring the caret's line to the bottom of the view.
        qint64 first = caret_.line;
        int used = view_->lineHeight(first);
        while (first > 0 && used + view_->lineHeight(first - 1) <= deviceViewportSize().height()) {
            --first;
            used += view_->lineHeight(first);
        }
        vertical->setValue(static_cast<int>(std::min<qint64>(std::max(first, top), INT_MAX)));
    }
    const qint64 unit = horizontalScale_ * view_->cellSize().width();
    const qint64 x = view_->xOf(caret_);
    const qint64 left = leftOffset();
    const qint64 width = deviceViewportSize().width();
    QScrollBar* horizontal = horizontalScrollBar();
    if (x < left)
        horizontal->setValue(static_cast<int>(x / unit));
    else if (x + view_->cellSize().width() > left + width)
        horizontal->setValue(
            static_cast<int>((x + view_->cellSize().width() - width + unit - 1) / unit));
}

void TRichEdit::restartBlink() {
    caretOn_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && hasFocus())
        blinkTimer_.start(flash / 2);
    else
        blinkTimer_.stop();
}

void TRichEdit::move(Move how, bool extend) {
    // The end of the document, or of its last line, not of what has been read so far.
    if (how == Move::documentEnd || (how == Move::end && caret_.line == view_->lineCount() - 1))
        readToEnd();
    TextPosition p = caret_;
    const qint64 lastLine = view_->lineCount() - 1;
    bool vertical = false;
    switch (how) {
    case Move::left:
        if (HasSelection() && !extend) {
            p = SelectionStart();
        } else if (p.index > 0) {
            p.index = view_->previousIndex(p.line, p.index);
        } else if (p.line > 0) {
            --p.line;
            p.index = view_->lineLength(p.line);
        }
        break;
    case Move::right:
        if (HasSelection() && !extend) {
            p = SelectionEnd();
        } else if (p.index < view_->lineLength(p.line)) {
            p.index = view_->nextIndex(p.line, p.index);
        } else if (p.line < lastLine) {
            ++p.line;
            p.index = 0;
        }
        break;
    case Move::wordLeft:
        if (p.index == 0) {
            if (p.line > 0) {
                --p.line;
                p.index = view_->lineLength(p.line);
            }
            break;
        }
        // Back over blanks, then to the start of the word or run before them.
        while (p.index > 0 && view_->isBlank({p.line, p.index - 1}))
            --p.index;
        if (p.index > 0)
            p.index = view_->wordAt({p.line, p.index - 1}).first;
        break;
    case Move::wordRight: {
        const qint64 length = view_->lineLength(p.line);
        if (p.index >= length) {
            if (p.line < lastLine) {
                ++p.line;
                p.index = 0;
            }
            break;
        }
        // Past the word or run under the caret, then past the blanks after it.
        p.index = view_->wordAt(p).second;
        while (p.index < length && view_->isBlank(p))
            ++p.index;
        break;
    }
    case Move::up:
    case Move::down:
    case Move::pageUp:
    case Move::pageDown: {
        vertical = true;
        if (desiredX_ < 0)
            desiredX_ = view_->xOf(caret_);
        qint64 steps = how == Move::up || how == Move::down ? 1 : visibleRows();
        const bool upwards = how == Move::up || how == Move::pageUp;
        int row = view_->rowOf(p);
        for (; steps > 0; --steps) {
            if (upwards) {
                if (row > 0)
                    --row;
                else if (p.line > 0)
                    row = view_->rowCount(--p.line) - 1;
                else
                    break;
            } else {
                if (row + 1 < view_->rowCount(p.line))
                    ++row;
                else if (p.line < lastLine) {
                    ++p.line;
                    row = 0;
                } else {
                    break;
                }
            }
        }
        if (how == Move::pageUp || how == Move::pageDown) {
            QScrollBar* bar = verticalScrollBar();
            bar->setValue(bar->value() + (upwards ? -bar->pageStep() : bar->pageStep()));
        }
        p = view_->positionAt(p.line, row, desiredX_);
        break;
    }
    case Move::home:
        // The start and end of the caret's row: of its line, or of one row of a rich paragraph.
        p = view_->positionAt(p.line, view_->rowOf(p), 0);
        break;
    case Move::end:
        p = view_->positionAt(p.line, view_->rowOf(p), farRight);
        break;
    case Move::documentStart:
        p = {0, 0};
        break;
    case Move::documentEnd:
        p = {lastLine, view_->lineLength(lastLine)};
        break;
    }
    const qint64 keptX = desiredX_;
    moveCaret(p, extend);
    desiredX_ = vertical ? keptX : -1;
}

void TRichEdit::selectWordAt(TextPosition position) {
    const auto [start, end] = view_->wordAt(position);
    select({position.line, start}, {position.line, end});
}

// Input

void TRichEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool control = mods & Qt::ControlModifier;
    if (event == QKeySequence::Copy || (control && !shift && event->key() == Qt::Key_Insert)) {
        CopyToClipboard();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    if (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        move(control ? Move::wordLeft : Move::left, shift);
        return;
    case Qt::Key_Right:
        move(control ? Move::wordRight : Move::right, shift);
        return;
    case Qt::Key_Up:
        if (control)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else
            move(Move::up, shift);
        return;
    case Qt::Key_Down:
        if (control)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else
            move(Move::down, shift);
        return;
    case Qt::Key_PageUp:
        move(Move::pageUp, shift);
        return;
    case Qt::Key_PageDown:
        move(Move::pageDown, shift);
        return;
    case Qt::Key_Home:
        move(control ? Move::documentStart : Move::home, shift);
        return;
    case Qt::Key_End:
        move(control ? Move::documentEnd : Move::end, shift);
        return;
    default:
        // Read-only: typing changes nothing, and the key goes on to the window.
        event->ignore();
        return;
    }
}

TextPosition TRichEdit::PositionAt(QPoint viewportPoint) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    const qint64 x = leftOffset() + static_cast<qint64>(std::floor(viewportPoint.x() * ratio));
    const qint64 y = static_cast<qint64>(std::floor(viewportPoint.y() * ratio));
    const qint64 top = topLine();
    const qint64 last = view_->lineCount() - 1;
    if (y < 0)
        return view_->positionAt(std::max<qint64>(top - 1, 0),
                                 view_->rowCount(std::max<qint64>(top - 1, 0)) - 1, x);
    if (!view_->isRich()) {
        const qint64 line = std::min(last, top + y / view_->cellSize().height());
        return view_->positionAt(line, 0, x);
    }
    qint64 line = top;
    qint64 lineY = 0;
    while (line < last && lineY + view_->lineHeight(line) <= y) {
        lineY += view_->lineHeight(line);
        ++line;
    }
    int row = 0;
    while (row + 1 < view_->rowCount(line) && view_->rowTop(line, row + 1) <= y - lineY)
        ++row;
    return view_->positionAt(line, row, x);
}

QPoint TRichEdit::PointAt(TextPosition position) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    const std::optional<int> top = lineTop(position.line);
    const int row = view_->rowOf(position);
    const qint64 x = view_->xOf(position) - leftOffset();
    const int y = top.value_or(-1) + view_->rowTop(position.line, row) +
                  view_->rowHeight(position.line, row) / 2;
    return QPoint(static_cast<int>(std::floor(x / ratio)), static_cast<int>(std::floor(y / ratio)));
}

void TRichEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    moveCaret(PositionAt(event->position().toPoint()), shift);
    dragging_ = true;
    dragWord_.reset();
    dragPoint_ = event->position().toPoint();
}

void TRichEdit::dragTo(QPoint viewportPoint) {
    dragPoint_ = viewportPoint;
    const QRect area = viewport()->rect();
    const QPoint inside(std::clamp(viewportPoint.x(), area.left(), area.right()),
                        std::clamp(viewportPoint.y(), area.top(), area.bottom()));
    extendDragTo(PositionAt(inside));
    if (area.contains(viewportPoint))
        autoScrollTimer_.stop();
    else if (!autoScrollTimer_.isActive())
        autoScrollTimer_.start();
}

void TRichEdit::autoScroll() {
    if (!dragging_) {
        autoScrollTimer_.stop();
        return;
    }
    const QRect area = viewport()->rect();
    if (dragPoint_.y() < area.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (dragPoint_.y() > area.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (dragPoint_.x() < area.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (dragPoint_.x() > area.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const QPoint inside(std::clamp(dragPoint_.x(), area.left(), area.right()),
                        std::clamp(dragPoint_.y(), area.top(), area.bottom()));
    extendDragTo(PositionAt(inside));
}

void TRichEdit::extendDragTo(TextPosition position) {
    if (!dragWord_) {
        moveCaret(position, true);
        return;
    }
    // After a double-click the selection grows a whole word at a time, keeping the first word.
    const auto [wordStart, wordEnd] = *dragWord_;
    const auto [start, end] = view_->wordAt(position);
    if (position < wordStart) {
        select(wordEnd, {position.line, start});
    } else {
        select(wordStart, std::max(wordEnd, TextPosition{position.line, end}));
    }
}

void TRichEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    dragTo(event->position().toPoint());
}

void TRichEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Left for the owner, whose event filter opens the context menu.
        event->ignore();
        return;
    }
    dragging_ = false;
    autoScrollTimer_.stop();
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selectWordAt(PositionAt(event->position().toPoint()));
    dragging_ = true;
    dragWord_ = {SelectionStart(), SelectionEnd()};
}

void TRichEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (!focusShown_) {
        focusShown_ = true;
        invalidate();
    }
    restartBlink();
}

void TRichEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // A popup (the context menu) over the viewer leaves its selection in sight.
    if (event->reason() != Qt::PopupFocusReason) {
        focusShown_ = false;
        invalidate();
    }
    blinkTimer_.stop();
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
    const TextPosition p = PositionOfOffset(offset);
    const std::optional<int> top = lineTop(p.line);
    if (!top)
        return {};
    const qreal ratio = viewport()->devicePixelRatioF();
    const int row = view_->rowOf(p);
    const qint64 x = view_->xOf(p) - leftOffset();
    const qint64 next = view_->xOf({p.line, view_->nextIndex(p.line, p.index)}) - leftOffset();
    const QRectF device(static_cast<qreal>(x), *top + view_->rowTop(p.line, row),
                        static_cast<qreal>(std::max<qint64>(next - x, view_->cellSize().width())),
                        view_->rowHeight(p.line, row));
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio)
        .toAlignedRect();
}

void TRichEdit::notifyAccessibility(bool textChanged) {
    notifyRichEditAccessibility(this, textChanged);
}

} // namespace vcl
