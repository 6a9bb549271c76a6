#pragma once

#include <QImage>
#include <QProxyStyle>

class QStyleOptionSlider;

namespace vcl {

// The application's style for the view's scroll bars, with each bar's groove drawn once and kept.
// The groove of a tall bar is a gradient that costs more to draw than a screen of text, and a
// scroll step moves only the slider on it.
class ScrollBarGrooves : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    // The slider and the arrows, as the style draws them, in bands along the bar.
    void drawPartsInBands(const QStyleOptionSlider& bar, QPainter* painter,
                          const QWidget* widget) const;

    // Everything the groove's pixels can depend on, but not where the slider stands.
    struct GrooveKey {
        QSize size;
        qreal ratio = 0;
        int state = 0;
        int activeSubControls = 0;
        int direction = 0;
        qint64 palette = 0;

        bool operator==(const GrooveKey&) const = default;
    };
    struct Groove {
        QImage image;
        GrooveKey key;
    };
    // One for each orientation, as the view has one bar of each.
    mutable Groove grooves_[2];
};

} // namespace vcl
