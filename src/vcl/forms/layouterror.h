#pragma once

#include "vcl/failures/exception.h"

#include <QString>
#include <utility>

namespace vcl {

// Why a window could not be made from its layout data.
enum class LayoutFailure {
    ResourceNotFound, // the window has no layout data
    ReadError,        // the data is not the JSON that readLayout takes, or a setting fails
    ClassNotFound,    // a component of an unknown class
};

// A failure while a window reads its layout; the window is not created.
class ELayoutError : public Exception {
public:
    ELayoutError(LayoutFailure kind, QString message)
        : Exception(std::move(message)), kind_(kind) {}

    LayoutFailure Kind() const { return kind_; }
    // The name the "Application Error" box gives the kind: EResNotFound, EReadError or
    // EClassNotFound.
    QString KindName() const;

private:
    LayoutFailure kind_;
};

} // namespace vcl
