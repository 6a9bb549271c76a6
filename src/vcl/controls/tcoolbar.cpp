/*
 * Lays bands out in rows, moves their controls into place and paints the result. Layout setters,
 * band signals, resizes and font changes lead to Arrange, which asks Place for the rectangles,
 * fits the height under AutoSize and keeps the result in placements_. Painting and BandRect read
 * placements_ and compute no layout of their own, so whatever alters the layout must pass through
 * Arrange first.
 */
#include "vcl/controls/tcoolbar.h"

#include "vcl/controls/edges.h"
#include "vcl/controls/glyphpicture.h"
#include "vcl/controls/tcoolband.h"
#include "vcl/failures/exception.h"

#include <QMetaProperty>
#include <QPainter>
#include <algorithm>

namespace vcl {

namespace {

// A band's header before its control: the grip and the room around it. The tool bar starts
// 12 pixels into its band as laid out.
constexpr int kBandHeaderWidth = 12;
// A band leaves this much free after its control: the 655-pixel band holds its 639-pixel tool
// bar after the 12-pixel header.
constexpr int kBandRightPadding = 4;
// The grip: a raised bar this wide, this far inside the band's top, bottom and left end.
constexpr int kGripWidth = 3;
constexpr int kGripInset = 2;
// Room between a band's text and its control.
constexpr int kTextSpacing = 4;
// The etched line between two rows of bands (bsSingle).
constexpr int kRowSeparatorHeight = 2;

QString bandSettingError(const QString& name) {
    return QStringLiteral("Invalid cool band setting %1").arg(name);
}

QString bandListError() {
    return QStringLiteral("Invalid cool band list");
}

// The remainder of a by b, never negative.
int modulo(int a, int b) {
    // C++ gives the remainder the sign of a: -3 by 10 is first -3, then 7 once b is added. b must
    // be above zero.
    return ((a % b) + b) % b;
}

} // namespace

TCoolBar::TCoolBar(QWidget* parent)
    : TControl(parent), childPlacement_(
                            *this, [this] { Arrange(); }, ChildPlacement::Names::Watched) {
    registerEdgeBordersConversions();
}

void TCoolBar::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Arrange();
}

void TCoolBar::SetBitmap(const QString& path) {
    // SetBitmapImage clears the path, so the path is stored after it; a picture that fails to load
    // throws before either changes.
    SetBitmapImage(loadPicture(path));
    bitmapPath_ = path;
}

void TCoolBar::SetBitmapImage(const QImage& image) {
    bitmapPath_.clear();
    bitmap_ = QPixmap::fromImage(image);
    update();
}

void TCoolBar::SetEdgeBorders(TEdgeBorders borders) {
    edgeBorders_ = borders;
    Arrange();
}

void TCoolBar::SetEdgeInner(TEdgeStyle style) {
    edgeInner_ = style;
    Arrange();
}

void TCoolBar::SetEdgeOuter(TEdgeStyle style) {
    edgeOuter_ = style;
    Arrange();
}

void TCoolBar::SetBandBorderStyle(TBorderStyle style) {
    bandBorderStyle_ = style;
    Arrange();
}

void TCoolBar::SetShowText(bool showText) {
    showText_ = showText;
    Arrange();
}

void TCoolBar::ColorChanged() {
    update();
}

void TCoolBar::FontChanged() {
    Arrange();
}

QList<TCoolBand*> TCoolBar::BandList() const {
    return findChildren<TCoolBand*>(Qt::FindDirectChildrenOnly);
}

TCoolBand* TCoolBar::AddBand() {
    return new TCoolBand(this);
}

void TCoolBar::Adopt(TCoolBand* band) {
    connect(band, &TCoolBand::Changed, this, &TCoolBar::Arrange);
    // The control is looked up when the signal arrives, since the band may get its Control name
    // after it is adopted.
    connect(band, &TCoolBand::VisibleChanged, this, [this, band](bool visible) {
        if (QWidget* control = BandControl(band))
            control->setVisible(visible);
    });
    Arrange();
}

QVariantList TCoolBar::Bands() const {
    QVariantList result;
    for (const TCoolBand* band : BandList()) {
        const QMetaObject* meta = band->metaObject();
        QVariantMap settings;
        // Starting at propertyOffset leaves out what QObject declares, such as objectName, which
        // SetBands would refuse.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            settings.insert(QString::fromLatin1(property.name()), property.read(band));
        }
        result.append(settings);
    }
    return result;
}

void TCoolBar::SetBands(const QVariantList& bands) {
    qDeleteAll(BandList());
    for (const QVariant& entry : bands) {
        if (!entry.canConvert<QVariantMap>())
            throw Exception(bandListError());
        TCoolBand* band = AddBand();
        const QVariantMap settings = entry.toMap();
        // The map runs in key order, so Bitmap is written before ParentBitmap and Color before
        // ParentColor: a flag in the map has the last word over the setter that clears it. Control
        // also comes before Visible, so hiding the band can find its control.
        for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
            const QByteArray name = setting.key().toLatin1();
            const QMetaObject* meta = band->metaObject();
            const int index = meta->indexOfProperty(name.constData());
            // An unknown name gives index -1 and an inherited one lies below the offset, so both
            // are refused; write returns false for a value it can't convert.
            if (index < meta->propertyOffset() ||
                !meta->property(index).write(band, setting.value()))
                throw Exception(bandSettingError(setting.key()));
        }
    }
    // With an empty list no new band calls Arrange, so this call drops the placements of the
    // deleted bands.
    Arrange();
}

QWidget* TCoolBar::BandControl(const TCoolBand* band) const {
    if (band->Control().isEmpty())
        return nullptr;
    return findChild<QWidget*>(band->Control(), Qt::FindDirectChildrenOnly);
}

QRect TCoolBar::BandRect(const TCoolBand* band) const {
    for (const Placement& placement : placements_)
        if (placement.band == band)
            return placement.rect;
    return {};
}

QRect TCoolBar::InnerRect() const {
    return insideEdges(rect(), edgeBorders_, edgeInner_, edgeOuter_);
}

int TCoolBar::HeaderWidth(const TCoolBand* band) const {
    // A band with a grip and a shown text 30 pixels wide gets 12 + 30 + 4 = 46; with FixedSize it
    // gets 34.
    int width = band->FixedSize() ? 0 : kBandHeaderWidth;
    if (showText_ && !band->Text().isEmpty())
        width += fontMetrics().horizontalAdvance(band->Text()) + kTextSpacing;
    return width;
}

// Gathers visible bands into a row until one with Break, then gives that row its rectangles and
// moves top below it. Nothing is stored or moved here, so Arrange can call it twice.
QList<TCoolBar::Placement> TCoolBar::Place(const QRect& inner) const {
    QList<Placement> result;
    QList<const TCoolBand*> row;
    int top = inner.top();
    const auto placeRow = [&] {
        if (row.isEmpty())
            return;
        int height = 0;
        for (const TCoolBand* band : row) {
            const QWidget* control = BandControl(band);
            height = std::max({height, band->MinHeight(), control ? control->height() : 0});
        }
        int left = inner.left();
        for (const TCoolBand* band : row) {
            // QRect::right is left + width - 1, hence the + 1. In 300 pixels, bands of Width 100
            // and 50 get 100 and 200; if the first has Width 350, it gets 300 and the last one 0.
            const int rest = std::max(0, inner.right() + 1 - left);
            const int width = band == row.last() ? rest : std::min(band->Width(), rest);
            result.append({band, QRect(left, top, width, height)});
            left += width;
        }
        top += height;
        row.clear();
    };
    for (const TCoolBand* band : BandList()) {
        // A hidden band's Break goes with it, so the next band may join the row above.
        if (!band->Visible())
            continue;
        // Break on the first visible band does nothing, so no separator comes above it.
        if (band->Break() && !row.isEmpty()) {
            placeRow();
            if (bandBorderStyle_ == TBorderStyle::bsSingle)
                top += kRowSeparatorHeight;
        }
        row.append(band);
    }
    placeRow();
    return result;
}

void TCoolBar::Arrange() {
    // Resizing the bar or moving a control below can lead back into Arrange; the nested call
    // returns at once and the outer one finishes the work.
    if (arranging_)
        return;
    arranging_ = true;
    QRect inner = InnerRect();
    QList<Placement> placements = Place(inner);
    if (autoSize_) {
        int content = 0;
        for (const Placement& placement : placements)
            content = std::max(content, placement.rect.bottom() + 1 - inner.top());
        // The edges' share of the height plus the rows: a bar 40 high with 38 inside and 35 of
        // rows wants 2 + 35 = 37. Without visible bands just the edges' share remains.
        const int wanted = height() - inner.height() + content;
        if (height() != wanted) {
            resize(width(), wanted);
            updateGeometry();
            // The nested Arrange from the resize returned at once, so the rectangles are computed
            // again here.
            inner = InnerRect();
            placements = Place(inner);
        }
    }
    placements_ = placements;
    for (const Placement& placement : placements_) {
        if (QWidget* control = BandControl(placement.band)) {
            const int header = HeaderWidth(placement.band);
            // The control keeps its own height, because Place derives the row height from it;
            // stretching it to the row would stop the row from shrinking later.
            control->setGeometry(placement.rect.left() + header, placement.rect.top(),
                                 std::max(0, placement.rect.width() - header - kBandRightPadding),
                                 control->height());
        }
    }
    update();
    arranging_ = false;
}

void TCoolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color());
    const QRect inner = drawEdges(painter, rect(), edgeBorders_, edgeInner_, edgeOuter_, palette());
    for (const Placement& placement : placements_) {
        PaintBand(painter, placement, inner);
        const bool startsLowerRow =
            placement.rect.left() == inner.left() && placement.rect.top() > inner.top();
        if (startsLowerRow && bandBorderStyle_ == TBorderStyle::bsSingle) {
            // Place left these two pixels free above the row: for a row at 37, dark goes on 35 and
            // light on 36.
            const int y = placement.rect.top() - kRowSeparatorHeight;
            painter.fillRect(QRect(inner.left(), y, inner.width(), 1),
                             palette().color(QPalette::Dark));
            painter.fillRect(QRect(inner.left(), y + 1, inner.width(), 1),
                             palette().color(QPalette::Light));
        }
    }
}

void TCoolBar::PaintBand(QPainter& painter, const Placement& placement, const QRect& inner) const {
    const TCoolBand& band = *placement.band;
    const QRect& area = placement.rect;
    painter.save();
    painter.setClipRect(area);
    const QPixmap picture = band.ParentBitmap() ? bitmap_ : QPixmap::fromImage(band.BitmapImage());
    if (!picture.isNull()) {
        // A fixed background is tiled from the bar's inner corner, so it stays put when the
        // band moves or changes size.
        const QPoint origin = band.FixedBackground() ? inner.topLeft() : area.topLeft();
        // With a picture 50 wide and a fixed band 130 pixels right of the inner corner, tiling
        // starts 30 pixels into the picture. A band that is its own origin gets offset 0.
        const QPoint offset(modulo(area.left() - origin.x(), picture.width()),
                            modulo(area.top() - origin.y(), picture.height()));
        painter.drawTiledPixmap(area, picture, offset);
    } else {
        painter.fillRect(area, band.ParentColor() ? Color() : band.Color());
    }
    if (!band.FixedSize()) {
        drawFrame(painter,
                  QRect(area.left() + kGripInset, area.top() + kGripInset, kGripWidth,
                        area.height() - 2 * kGripInset),
                  TEdgeStyle::esRaised, palette());
    }
    if (showText_ && !band.Text().isEmpty()) {
        // The text starts where HeaderWidth reserves room for it.
        const int left = area.left() + (band.FixedSize() ? 0 : kBandHeaderWidth);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(left, area.top(), area.right() + 1 - left, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, band.Text());
    }
    painter.restore();
}

void TCoolBar::resizeEvent(QResizeEvent*) {
    // The last band of each row takes the remaining width, so it must follow the bar's size.
    Arrange();
}

} // namespace vcl
