#pragma once

#include "vcl/controls/childplacement.h"
#include "vcl/controls/controlstyle.h"
#include "vcl/controls/vcltypes.h"

#include <QWidget>

namespace vcl {

// A row of buttons. It places the controls on it side by side from its left edge, in the order
// of their positions (Left; ties keep the order they were made in), each ButtonHeight high; with
// AutoSize its own height follows them. A Flat tool bar paints no background of its own, so a
// cool bar's picture shows through it.
//
// Layout settings: AutoSize, ButtonHeight, Flat, EdgeBorders, EdgeInner, EdgeOuter, Color,
// ParentColor.
class TToolBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE SetButtonHeight)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(vcl::TEdgeBorders EdgeBorders READ EdgeBorders WRITE SetEdgeBorders)
    Q_PROPERTY(vcl::TEdgeStyle EdgeInner READ EdgeInner WRITE SetEdgeInner)
    Q_PROPERTY(vcl::TEdgeStyle EdgeOuter READ EdgeOuter WRITE SetEdgeOuter)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)

public:
    explicit TToolBar(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int height);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    TEdgeBorders EdgeBorders() const { return edgeBorders_; }
    void SetEdgeBorders(TEdgeBorders borders);
    TEdgeStyle EdgeInner() const { return edgeInner_; }
    void SetEdgeInner(TEdgeStyle style);
    TEdgeStyle EdgeOuter() const { return edgeOuter_; }
    void SetEdgeOuter(TEdgeStyle style);
    QColor Color() const { return style_.Color(); }
    void SetColor(const QColor& color);
    bool ParentColor() const { return style_.ParentColor(); }
    void SetParentColor(bool parentColor);

    // Places the buttons again; done by itself whenever one is added, moved, resized, shown or
    // hidden, and when the tool bar is resized.
    void Arrange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect ButtonArea() const;

    ControlStyle style_;
    bool autoSize_ = false;
    int buttonHeight_;
    bool flat_ = false;
    TEdgeBorders edgeBorders_ = TEdgeBorder::ebTop;
    TEdgeStyle edgeInner_ = TEdgeStyle::esRaised;
    TEdgeStyle edgeOuter_ = TEdgeStyle::esLowered;
    bool arranging_ = false;
    ChildPlacement childPlacement_;
};

} // namespace vcl
