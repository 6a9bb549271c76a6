/*
 * Looks a colour name up in two constant tables, the fixed colours and then the palette roles, by
 * exact, case-sensitive comparison.
 */
#include "vcl/controls/colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

std::optional<QColor> colorFromName(QStringView name) {
    struct Fixed {
        QStringView name;
        Qt::GlobalColor color;
    };
    struct System {
        QStringView name;
        QPalette::ColorRole role;
    };
    static constexpr Fixed kFixed[] = {
        {u"clBlack", Qt::black},
        {u"clWhite", Qt::white},
        {u"clBlue", Qt::blue},
    };
    // A role is kept here and not a colour, because a constexpr table is built before any
    // application palette exists.
    static constexpr System kSystem[] = {
        {u"clBtnFace", QPalette::Button},
        {u"clWindowText", QPalette::WindowText},
        {u"clInfoBk", QPalette::ToolTipBase},
    };
    for (const Fixed& entry : kFixed)
        if (entry.name == name)
            return QColor(entry.color);
    for (const System& entry : kSystem)
        if (entry.name == name)
            return QGuiApplication::palette().color(entry.role);
    return std::nullopt;
}

} // namespace vcl
