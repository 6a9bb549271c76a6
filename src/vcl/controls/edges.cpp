/*
 * Draws bevelled edges as up to two nested rings and works out the area they leave. Drawing and
 * measuring share one shrinking step, so insideEdges() gives what drawEdges() returns as long as
 * the rectangle does not run empty between the rings. Apart from that, converters registered with
 * QMetaType turn text and lists into sets of sides, all of them through sidesFromNames().
 */
#include "vcl/controls/edges.h"

#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QVariantList>

namespace vcl {

namespace {

constexpr TEdgeBorders kAllSides =
    TEdgeBorder::ebLeft | TEdgeBorder::ebTop | TEdgeBorder::ebRight | TEdgeBorder::ebBottom;

// Each side in the set gives up one pixel: a 10 by 10 rectangle at 0,0 with ebLeft and ebTop
// becomes 9 by 9 at 1,1.
QRect shrink(const QRect& rect, TEdgeBorders borders) {
    return rect.adjusted(borders.testFlag(TEdgeBorder::ebLeft) ? 1 : 0,
                         borders.testFlag(TEdgeBorder::ebTop) ? 1 : 0,
                         borders.testFlag(TEdgeBorder::ebRight) ? -1 : 0,
                         borders.testFlag(TEdgeBorder::ebBottom) ? -1 : 0);
}

// One ring: returns the area inside it.
QRect drawRing(QPainter& painter, const QRect& rect, TEdgeBorders borders, TEdgeStyle style,
               const QPalette& palette) {
    // A ring that is not drawn takes no room, so an inner ring then starts at the full rectangle.
    if (style == TEdgeStyle::esNone || rect.isEmpty())
        return rect;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = style == TEdgeStyle::esRaised ? light : dark;
    const QColor bottomRight = style == TEdgeStyle::esRaised ? dark : light;
    if (borders.testFlag(TEdgeBorder::ebTop))
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    if (borders.testFlag(TEdgeBorder::ebLeft))
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    // QRect's bottom() and right() are the last row and column inside the rectangle, so these
    // lines stay within it.
    if (borders.testFlag(TEdgeBorder::ebBottom))
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    if (borders.testFlag(TEdgeBorder::ebRight))
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    return shrink(rect, borders);
}

// The set named by the names; false when one is no side.
bool sidesFromNames(const QStringList& names, TEdgeBorders& sides) {
    const QMetaEnum sideNames = QMetaEnum::fromType<TEdgeBorders>();
    // The sides are collected apart and handed over only at the end, so an unknown name leaves the
    // caller's set untouched.
    TEdgeBorders result;
    for (const QString& name : names) {
        bool known = false;
        const int side = sideNames.keyToValue(name.trimmed().toLatin1().constData(), &known);
        if (!known)
            return false;
        result |= TEdgeBorder(side);
    }
    sides = result;
    return true;
}

} // namespace

void registerEdgeBordersConversions() {
    // Qt refuses a second converter for the same pair of types with a warning, so registration
    // runs once.
    static const bool registered = [] {
        const QMetaType sides = QMetaType::fromType<TEdgeBorders>();
        QMetaType::registerConverterFunction(
            [](const void* from, void* to) {
                const auto& text = *static_cast<const QString*>(from);
                // Skipping empty parts here and trimming each name later let "ebLeft | ebTop|"
                // give the same two sides as "ebLeft|ebTop".
                return sidesFromNames(text.split(u'|', Qt::SkipEmptyParts),
                                      *static_cast<TEdgeBorders*>(to));
            },
            QMetaType::fromType<QString>(), sides);
        QMetaType::registerConverterFunction(
            [](const void* from, void* to) {
                return sidesFromNames(*static_cast<const QStringList*>(from),
                                      *static_cast<TEdgeBorders*>(to));
            },
            QMetaType::fromType<QStringList>(), sides);
        QMetaType::registerConverterFunction(
            [](const void* from, void* to) {
                QStringList names;
                for (const QVariant& name : *static_cast<const QVariantList*>(from)) {
                    // toString() would turn a number into text, so the type is checked first, and
                    // one entry that is no string fails the whole list.
                    if (name.metaType() != QMetaType::fromType<QString>())
                        return false;
                    names.append(name.toString());
                }
                return sidesFromNames(names, *static_cast<TEdgeBorders*>(to));
            },
            QMetaType::fromType<QVariantList>(), sides);
        return true;
    }();
    Q_UNUSED(registered);
}

QRect drawEdges(QPainter& painter, const QRect& rect, TEdgeBorders borders, TEdgeStyle inner,
                TEdgeStyle outer, const QPalette& palette) {
    const QRect insideOuter = drawRing(painter, rect, borders, outer, palette);
    return drawRing(painter, insideOuter, borders, inner, palette);
}

QRect insideEdges(const QRect& rect, TEdgeBorders borders, TEdgeStyle inner, TEdgeStyle outer) {
    QRect result = rect;
    // Only the number of rings matters for the result: with all four sides, one ring turns 10 by
    // 10 into 8 by 8 and two turn it into 6 by 6.
    for (const TEdgeStyle ring : {outer, inner})
        if (ring != TEdgeStyle::esNone)
            result = shrink(result, borders);
    return result;
}

void drawFrame(QPainter& painter, const QRect& rect, TEdgeStyle style, const QPalette& palette) {
    drawRing(painter, rect, kAllSides, style, palette);
}

} // namespace vcl
