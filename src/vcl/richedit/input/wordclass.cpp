/*
 * Sorts a shown character into blank, word or other, which decides where wordAround's runs end.
 */
#include "vcl/richedit/input/wordclass.h"

#include <QChar>

namespace vcl {

CharClass classOf(char32_t shown) {
    if (shown == U' ' || shown == U'\t')
        return CharClass::blank;
    return QChar::isLetterOrNumber(shown) || shown == U'_' ? CharClass::word : CharClass::other;
}

} // namespace vcl
