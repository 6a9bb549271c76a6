#include "vcl/controls/fontsubstitutes.h"

#include <QFont>
#include <QStringList>

namespace vcl {

void installFontSubstitutes() {
    // MS Sans Serif is narrower than the common sans faces: in DejaVu Sans or an Arial-metric
    // face, "Send suggestions or bug reports to" overruns its 164-pixel label by 7 to 29 pixels.
    // The narrow Helvetica of the URW fonts fits every text of both windows.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
}

} // namespace vcl
