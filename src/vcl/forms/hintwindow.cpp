/*
 * A top-level label that looks like the desktop's tooltip. The constructor takes colours, font and
 * margin from Qt's tooltip settings, ShowAt sizes and places the window before showing it, and
 * painting draws the style's panel under the label's text.
 */
#include "vcl/forms/hintwindow.h"

#include "vcl/controls/controlaccessible.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace vcl {

namespace {

// Where the window goes from the pointer's hot spot: below the pointer's image, as the
// desktop's own tooltips go.
constexpr QPoint kBelowPointer(2, 16);

} // namespace

HintWindow::HintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    installControlAccessibility();
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    // Markup in a hint is shown literally; by default QLabel would guess the format from the text.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void HintWindow::ShowAt(const QPoint& pointer, const QString& text) {
    setText(text);
    // The size must be settled first, since the placing below uses width and height.
    resize(sizeHint());
    QPoint place = pointer + kBelowPointer;
    if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
        const QRect area = screen->geometry();
        // On a screen spanning 0 to 1919, a window 200 wide starts at 1720 at most. The inner max
        // keeps the upper bound from falling below the lower one when the text is wider than the
        // screen, which std::clamp does not allow.
        place.setX(
            std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        if (place.y() + height() > area.bottom() + 1) {
            // No room below: above the pointer instead.
            place.setY(pointer.y() - height() - kBelowPointer.x());
        }
    }
    move(place);
    show();
    raise();
}

void HintWindow::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    // The label opens its own painter on this widget, and only one may be active at a time.
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace vcl
