/*
 * Resolves a colour name by exact, case-sensitive comparison with two small tables, the fixed
 * colours first and the palette roles second.
 */
#include "colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

std::optional<QColor> ColorFromName(QStringView name) {
    struct Fixed {
        QStringView name;
        Qt::GlobalColor color;
    };
    struct System {
        QStringView name;
        QPalette::ColorRole role;
    };
    static constexpr Fixed fixed[] = {
        {u"clBlack", Qt::black},
        {u"clWhite", Qt::white},
        {u"clBlue", Qt::blue},
    };
    static constexpr System system[] = {
        {u"clBtnFace", QPalette::Button},
        {u"clWindowText", QPalette::WindowText},
        {u"clInfoBk", QPalette::ToolTipBase},
    };
    for (const Fixed& entry : fixed) {
        if (entry.name == name) {
            return QColor(entry.color);
        }
    }
    for (const System& entry : system) {
        if (entry.name == name) {
            // The role is looked up at this call, so a colour fetched before a palette change
            // stays old until the caller asks again.
            return QGuiApplication::palette().color(entry.role);
        }
    }
    return std::nullopt;
}

} // namespace vcl
