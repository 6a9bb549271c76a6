#include "vcl/controls/tspeedbutton.h"

#include "vcl/controls/edges.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace vcl {

namespace {

// Room between the picture and the caption when a button has both.
constexpr int kCaptionSpacing = 4;
// The pictures: enabled, disabled, pressed. Fewer pictures fall back to the first.
constexpr int kEnabledPicture = 0;
constexpr int kDisabledPicture = 1;
constexpr int kPressedPicture = 2;

// Where a part of `size` starts when centred in `room`; an odd pixel left over goes before it,
// so a 16-pixel picture sits 10 pixels into a 35-pixel button.
int centred(int room, int size) {
    return (room - size + 1) / 2;
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TSpeedButton::SetHint(const QString& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

bool TSpeedButton::ShowHint() const {
    if (!parentShowHint_)
        return showHint_;
    for (const QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        const QVariant value = ancestor->property("ShowHint");
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

void TSpeedButton::SetShowHint(bool showHint) {
    showHint_ = showHint;
    parentShowHint_ = false;
}

void TSpeedButton::SetParentShowHint(bool parentShowHint) {
    if (!parentShowHint && parentShowHint_)
        showHint_ = ShowHint();
    parentShowHint_ = parentShowHint;
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == flat_)
        return;
    flat_ = flat;
    update();
}

void TSpeedButton::SetGlyph(const QString& path) {
    SetGlyphImage(loadPicture(path));
    glyphPath_ = path;
}

void TSpeedButton::SetGlyphImage(const QImage& image) {
    glyphPath_.clear();
    glyphImage_ = image;
    UpdatePicture();
}

void TSpeedButton::SetNumGlyphs(int count) {
    numGlyphs_ = std::max(1, count);
    UpdatePicture();
}

void TSpeedButton::UpdatePicture() {
    picture_ = GlyphPicture(glyphImage_, numGlyphs_);
    update();
}

void TSpeedButton::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // A button disabled while held lets go: the release that follows raises nothing.
    pressed_ = false;
    repaint();
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

TSpeedButton::DrawState TSpeedButton::State() const {
    if (!enabled_)
        return DrawState::Disabled;
    if (pressed_) {
        // Dragged off while held, the button looks as if the pointer only rested on it.
        return overWhilePressed_ ? DrawState::Pressed : DrawState::Hover;
    }
    return hovered_ ? DrawState::Hover : DrawState::Rest;
}

void TSpeedButton::Click() {
    if (enabled_ && onClick_)
        onClick_(this);
}

void TSpeedButton::SetLook(bool hovered, bool pressed, bool overWhilePressed) {
    const DrawState before = State();
    hovered_ = hovered;
    pressed_ = pressed;
    overWhilePressed_ = overWhilePressed;
    if (State() != before)
        update();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DrawState state = State();
    DrawFace(painter, state);
    DrawContent(painter, state, PictureFor(state));
}

void TSpeedButton::DrawFace(QPainter& painter, DrawState state) const {
    if (!flat_)
        painter.fillRect(rect(), palette().color(QPalette::Button));
    switch (state) {
    case DrawState::Hover:
        drawFrame(painter, rect(), TEdgeStyle::esRaised, palette());
        break;
    case DrawState::Pressed:
        drawFrame(painter, rect(), TEdgeStyle::esLowered, palette());
        break;
    case DrawState::Rest:
    case DrawState::Disabled:
        // A flat button shows a frame only under the pointer; a raised one always has it.
        if (!flat_)
            drawFrame(painter, rect(), TEdgeStyle::esRaised, palette());
        break;
    }
}

QImage TSpeedButton::PictureFor(DrawState state) const {
    switch (state) {
    case DrawState::Disabled:
        return recolourWhite(picture_.Part(kDisabledPicture), palette().color(QPalette::Light));
    case DrawState::Pressed:
        return picture_.Part(kPressedPicture);
    case DrawState::Rest:
    case DrawState::Hover:
        break;
    }
    return picture_.Part(kEnabledPicture);
}

void TSpeedButton::DrawContent(QPainter& painter, DrawState state, const QImage& picture) const {
    const int captionWidth = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_);
    const int spacing = !picture.isNull() && captionWidth > 0 ? kCaptionSpacing : 0;
    const int contentWidth = picture.width() + spacing + captionWidth;
    // Pressed, the content moves one pixel right and down as if pushed in.
    const QPoint shift = state == DrawState::Pressed ? QPoint(1, 1) : QPoint(0, 0);
    const int left = centred(width(), contentWidth) + shift.x();
    if (!picture.isNull())
        painter.drawImage(QPoint(left, centred(height(), picture.height()) + shift.y()), picture);
    if (captionWidth > 0) {
        const QRect textArea(left + picture.width() + spacing, shift.y(), captionWidth, height());
        painter.setPen(
            palette().color(state == DrawState::Disabled ? QPalette::Disabled : QPalette::Active,
                            QPalette::ButtonText));
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         caption_);
    }
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !enabled_) {
        event->ignore();
        return;
    }
    SetLook(true, true, true);
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    const bool over = rect().contains(event->position().toPoint());
    SetLook(over, true, over);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    const bool over = rect().contains(event->position().toPoint());
    SetLook(over, false, false);
    if (over)
        Click();
}

void TSpeedButton::enterEvent(QEnterEvent*) {
    SetLook(true, pressed_, overWhilePressed_);
}

void TSpeedButton::leaveEvent(QEvent*) {
    // Leaving while held is told by the moves; the release settles the look.
    if (!pressed_)
        SetLook(false, false, false);
}

} // namespace vcl
