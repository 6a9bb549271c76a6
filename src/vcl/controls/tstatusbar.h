#pragma once

#include "vcl/controls/tcontrol.h"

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
class TStatusBar : public TControl {
    Q_OBJECT
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE SetSizeGrip)

public:
    explicit TStatusBar(QWidget* parent = nullptr);

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);
    QString SimpleText() const { return simpleText_; }
    // A new text shows at once; the same text again changes nothing.
    void SetSimpleText(const QString& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);

    // Where the panel is drawn and where its text goes.
    QRect PanelRect() const;
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MoveSizeGrip();
    void ShowSizeGrip();

    bool simplePanel_ = false;
    QString simpleText_;
    bool sizeGrip_ = true;
    QSizeGrip* grip_;
};

} // namespace vcl
