#pragma once

#include "controlstyle.h"

#include <QString>
#include <QWidget>

class QSizeGrip;

namespace vcl {

// The window's status bar. With SimplePanel it shows SimpleText, left-aligned, in one sunken
// panel across the whole bar; without it, it shows an empty bar (there are no separate
// panels). A size grip sits at its right end while SizeGrip is on and the window is neither
// maximised nor full screen.
//
// Layout settings: SimplePanel, SimpleText, SizeGrip, Color, ParentColor, Font, ParentFont.
class TStatusBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE SetSizeGrip)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(vcl::TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

public:
    explicit TStatusBar(QWidget* parent = nullptr);

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);
    QString SimpleText() const { return simpleText_; }
    // A new text shows at once; the same text again changes nothing.
    void SetSimpleText(const QString& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);
    QColor Color() const { return style_.Color(); }
    void SetColor(const QColor& color);
    bool ParentColor() const { return style_.ParentColor(); }
    void SetParentColor(bool parentColor);
    TFont Font() const { return style_.Font(); }
    void SetFont(const TFont& font);
    bool ParentFont() const { return style_.ParentFont(); }
    void SetParentFont(bool parentFont);

    // Where the panel is drawn and where its text goes.
    QRect PanelRect() const;
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MoveSizeGrip();
    void ShowSizeGrip();

    ControlStyle style_;
    bool simplePanel_ = false;
    QString simpleText_;
    bool sizeGrip_ = true;
    QSizeGrip* grip_;
};

} // namespace vcl
