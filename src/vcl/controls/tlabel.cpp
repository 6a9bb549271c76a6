/*
 * Paints a caption and, with autoSize_ on, fits the widget to it. Setters that can change the
 * text's extent store their value and then call Changed(), which measures, resizes and repaints;
 * transparency only repaints. Measuring and painting share TextFlags(), so both lay the text out
 * alike.
 */
#include "vcl/controls/tlabel.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace vcl {

TLabel::TLabel(QWidget* parent) : TControl(parent) {}

void TLabel::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Changed();
    // Sent after caption_ is stored, so a listener that reads the caption back gets the new text.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Changed();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Changed();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

int TLabel::TextFlags() const {
    // Without word wrap, line breaks in the caption count as spaces.
    int flags = Qt::AlignTop | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
    switch (alignment_) {
    case TAlignment::taLeftJustify:
        return flags | Qt::AlignLeft;
    case TAlignment::taRightJustify:
        return flags | Qt::AlignRight;
    case TAlignment::taCenter:
        return flags | Qt::AlignHCenter;
    }
    return flags;
}

void TLabel::Changed() {
    // A wrapping label 100 pixels wide whose text needs two 15-pixel lines becomes 100 by 30.
    if (autoSize_) {
        // A wrapping label keeps its width and grows or shrinks in height only.
        const QRect bounds =
            wordWrap_ ? fontMetrics().boundingRect(QRect(0, 0, width(), 0), TextFlags(), caption_)
                      : fontMetrics().boundingRect(QRect(), TextFlags(), caption_);
        resize(wordWrap_ ? width() : bounds.width(), bounds.height());
    }
    // Needed even after a resize: a new caption of equal size would otherwise not show.
    update();
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Changed();
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), TextFlags(), caption_);
}

} // namespace vcl
