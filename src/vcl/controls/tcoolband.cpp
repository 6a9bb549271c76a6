/*
 * Stores a band's settings and announces changes to the cool bar that holds it. Each setter here
 * writes its value first and emits Changed last, because the bar reads the settings back while it
 * places its bands during that signal.
 */
#include "vcl/controls/tcoolband.h"

#include "vcl/controls/glyphpicture.h"
#include "vcl/controls/tcoolbar.h"

namespace vcl {

TCoolBand::TCoolBand(QObject* parent) : QObject(parent) {
    // A band with another parent, or none, is adopted by no bar.
    if (auto* bar = qobject_cast<TCoolBar*>(parent))
        bar->Adopt(this);
}

void TCoolBand::SetControl(const QString& name) {
    control_ = name;
    Q_EMIT Changed();
}

void TCoolBand::SetMinHeight(int height) {
    minHeight_ = std::max(0, height);
    Q_EMIT Changed();
}

void TCoolBand::SetWidth(int width) {
    width_ = std::max(0, width);
    Q_EMIT Changed();
}

void TCoolBand::SetBreak(bool startsRow) {
    break_ = startsRow;
    Q_EMIT Changed();
}

void TCoolBand::SetText(const QString& text) {
    text_ = text;
    Q_EMIT Changed();
}

void TCoolBand::SetFixedSize(bool fixedSize) {
    fixedSize_ = fixedSize;
    Q_EMIT Changed();
}

void TCoolBand::SetFixedBackground(bool fixed) {
    fixedBackground_ = fixed;
    Q_EMIT Changed();
}

void TCoolBand::SetParentBitmap(bool parentBitmap) {
    parentBitmap_ = parentBitmap;
    Q_EMIT Changed();
}

void TCoolBand::SetBitmap(const QString& path) {
    // Loading comes first, so a path that throws leaves the old picture and flags as they were.
    bitmap_ = loadPicture(path);
    bitmapPath_ = path;
    parentBitmap_ = false;
    Q_EMIT Changed();
}

void TCoolBand::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    Q_EMIT Changed();
}

void TCoolBand::SetColor(const QColor& color) {
    color_ = color;
    parentColor_ = false;
    Q_EMIT Changed();
}

void TCoolBand::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    // The bar shows or hides the control on this signal, before Changed places the bands again.
    Q_EMIT VisibleChanged(visible);
    Q_EMIT Changed();
}

} // namespace vcl
