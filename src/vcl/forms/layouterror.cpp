/*
 * Gives each layout failure kind its exception-style name; a value outside the enumeration yields
 * an empty string.
 */
#include "vcl/forms/layouterror.h"

using namespace Qt::StringLiterals;

namespace vcl {

QString ELayoutError::KindName() const {
    switch (kind_) {
    case LayoutFailure::ResourceNotFound:
        return u"EResNotFound"_s;
    case LayoutFailure::ReadError:
        return u"EReadError"_s;
    case LayoutFailure::ClassNotFound:
        return u"EClassNotFound"_s;
    }
    return {};
}

} // namespace vcl
