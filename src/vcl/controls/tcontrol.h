#pragma once

#include "vcl/controls/controlstyle.h"
#include "vcl/controls/tfont.h"

#include <QColor>
#include <QWidget>

namespace vcl {

// What the controls with a colour and a font of their own share: Color/ParentColor and
// Font/ParentFont as layout settings, kept by a ControlStyle. A control that must do more than
// repaint when one of them changes (lay its children out again) overrides the notifications.
class TControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(vcl::TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

public:
    explicit TControl(QWidget* parent = nullptr) : QWidget(parent), style_(*this) {}

    QColor Color() const { return style_.Color(); }
    void SetColor(const QColor& color);
    bool ParentColor() const { return style_.ParentColor(); }
    void SetParentColor(bool parentColor);
    TFont Font() const { return style_.Font(); }
    void SetFont(const TFont& font);
    bool ParentFont() const { return style_.ParentFont(); }
    void SetParentFont(bool parentFont);

protected:
    // Called after Color or ParentColor was set.
    virtual void ColorChanged() {}
    // Called after Font or ParentFont was set.
    virtual void FontChanged() {}

private:
    ControlStyle style_;
};

} // namespace vcl
