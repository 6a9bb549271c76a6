#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

namespace vcl {

// A control's font as the layout gives it: face, size in points, colour and style. Sizes are
// turned into pixel heights by the control that draws with the font.
struct TFont {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Size MEMBER Size)
    Q_PROPERTY(QColor Color MEMBER Color)
    Q_PROPERTY(bool Bold MEMBER Bold)
    Q_PROPERTY(bool Italic MEMBER Italic)
    Q_PROPERTY(bool Underline MEMBER Underline)

public:
    QString Name;
    int Size = 8;
    QColor Color = Qt::black;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TFont&) const = default;
};

} // namespace vcl

Q_DECLARE_METATYPE(vcl::TFont)
