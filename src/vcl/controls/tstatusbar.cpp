#include "vcl/controls/tstatusbar.h"

#include "vcl/controls/edges.h"

#include <QAccessible>
#include <QPainter>
#include <QSizeGrip>

namespace vcl {

namespace {

// The panel keeps this much of the bar free above it, as the system's status bar does.
constexpr int kPanelTopGap = 2;
// Space between the panel's sunken edge and its text.
constexpr int kTextIndent = 2;

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : TControl(parent), grip_(new QSizeGrip(this)) {
    setAutoFillBackground(true);
    MoveSizeGrip();
    ShowSizeGrip();
}

void TStatusBar::SetSimplePanel(bool simplePanel) {
    if (simplePanel == simplePanel_)
        return;
    simplePanel_ = simplePanel;
    update();
}

void TStatusBar::SetSimpleText(const QString& text) {
    if (text == simpleText_)
        return;
    simpleText_ = text;
    if (simplePanel_)
        repaint(PanelRect());
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TStatusBar::SetSizeGrip(bool sizeGrip) {
    sizeGrip_ = sizeGrip;
    ShowSizeGrip();
    update();
}

QRect TStatusBar::PanelRect() const {
    QRect panel = rect().adjusted(0, kPanelTopGap, 0, 0);
    if (grip_->isVisibleTo(this))
        panel.setRight(grip_->geometry().left() - 1);
    return panel;
}

QRect TStatusBar::TextRect() const {
    return PanelRect().adjusted(1 + kTextIndent, 1, -1 - kTextIndent, -1);
}

void TStatusBar::MoveSizeGrip() {
    const QSize size = grip_->sizeHint();
    grip_->setGeometry(width() - size.width(), height() - size.height(), size.width(),
                       size.height());
}

void TStatusBar::ShowSizeGrip() {
    // After this the grip follows its window itself: it hides while the window is maximised
    // or full screen.
    const QWidget* window = this->window();
    const bool unsizable =
        window != this && (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    grip_->setVisible(sizeGrip_ && !unsizable);
}

void TStatusBar::resizeEvent(QResizeEvent*) {
    MoveSizeGrip();
}

void TStatusBar::paintEvent(QPaintEvent*) {
    if (!simplePanel_)
        return;
    QPainter painter(this);
    drawFrame(painter, PanelRect(), TEdgeStyle::esLowered, palette());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(TextRect());
    painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     simpleText_);
}

} // namespace vcl
