#pragma once

#include "vcl/controls/childplacement.h"
#include "vcl/controls/tcontrol.h"
#include "vcl/controls/vcltypes.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QVariantList>
#include <QWidget>

namespace vcl {

class TCoolBand;

// A host of bands, each carrying one control placed on the cool bar (see TCoolBand). Bands lie
// in rows inside the bar's edges; a band with Break starts a new row. Each band shows the
// background picture Bitmap tiled side by side, and its control after the band's header. With
// AutoSize the bar's height follows its rows.
//
// Layout settings: AutoSize, Bitmap (a picture path), EdgeBorders, EdgeInner, EdgeOuter,
// BandBorderStyle (bsSingle: an etched line between rows), ShowText, Color, ParentColor, Font,
// ParentFont, and Bands.
//
// Bands are TCoolBand children of the cool bar, in the order they were made. Layout data can
// make them as components of class TCoolBand with the cool bar as parent, or give them all at
// once in the Bands setting: a list with one map per band, from band setting name to value,
// [{"Control": "ToolBar1", "MinHeight": 35, "Break": true, ...}]. Writing Bands replaces the
// bands; an unknown setting or a value of the wrong kind throws Exception. A band's Control is
// found by name among the cool bar's child widgets whenever the bands are placed, so the
// control may be made after its band.
class TCoolBar : public TControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Bitmap READ Bitmap WRITE SetBitmap)
    Q_PROPERTY(vcl::TEdgeBorders EdgeBorders READ EdgeBorders WRITE SetEdgeBorders)
    Q_PROPERTY(vcl::TEdgeStyle EdgeInner READ EdgeInner WRITE SetEdgeInner)
    Q_PROPERTY(vcl::TEdgeStyle EdgeOuter READ EdgeOuter WRITE SetEdgeOuter)
    Q_PROPERTY(vcl::TBorderStyle BandBorderStyle READ BandBorderStyle WRITE SetBandBorderStyle)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(QVariantList Bands READ Bands WRITE SetBands)

public:
    explicit TCoolBar(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    QString Bitmap() const { return bitmapPath_; }
    // Throws Exception when the path names no readable picture.
    void SetBitmap(const QString& path);
    // The picture for code and tests, without a path.
    void SetBitmapImage(const QImage& image);
    TEdgeBorders EdgeBorders() const { return edgeBorders_; }
    void SetEdgeBorders(TEdgeBorders borders);
    TEdgeStyle EdgeInner() const { return edgeInner_; }
    void SetEdgeInner(TEdgeStyle style);
    TEdgeStyle EdgeOuter() const { return edgeOuter_; }
    void SetEdgeOuter(TEdgeStyle style);
    TBorderStyle BandBorderStyle() const { return bandBorderStyle_; }
    void SetBandBorderStyle(TBorderStyle style);
    bool ShowText() const { return showText_; }
    void SetShowText(bool showText);
    QVariantList Bands() const;
    void SetBands(const QVariantList& bands);

    // The bands in order; AddBand appends one with the default settings, as making a TCoolBand
    // with the cool bar as its parent does.
    QList<TCoolBand*> BandList() const;
    TCoolBand* AddBand();
    // Where a band lies (an empty rectangle for a hidden band) and the control it carries.
    QRect BandRect(const TCoolBand* band) const;
    QWidget* BandControl(const TCoolBand* band) const;

    // Places the bands and their controls again; done by itself whenever a band, a control on
    // the bar or the bar's size changes.
    void Arrange();

protected:
    void ColorChanged() override;
    // The band headers' text takes the font, so the bands are placed again.
    void FontChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TCoolBand;

    struct Placement {
        const TCoolBand* band;
        QRect rect;
    };

    QRect InnerRect() const;
    int HeaderWidth(const TCoolBand* band) const;
    QList<Placement> Place(const QRect& inner) const;
    // Called by a band made with the cool bar as its parent.
    void Adopt(TCoolBand* band);
    void PaintBand(QPainter& painter, const Placement& placement, const QRect& inner) const;

    bool autoSize_ = false;
    QString bitmapPath_;
    QPixmap bitmap_;
    TEdgeBorders edgeBorders_ = TEdgeBorder::ebTop;
    TEdgeStyle edgeInner_ = TEdgeStyle::esRaised;
    TEdgeStyle edgeOuter_ = TEdgeStyle::esLowered;
    TBorderStyle bandBorderStyle_ = TBorderStyle::bsSingle;
    bool showText_ = true;
    QList<Placement> placements_;
    bool arranging_ = false;
    ChildPlacement childPlacement_;
};

} // namespace vcl
