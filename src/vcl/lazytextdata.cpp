#include "lazytextdata.h"

#include <QVariant>
#include <new>

namespace vcl {

namespace {

const QString kText = QStringLiteral("text/plain");

} // namespace

QStringList LazyTextData::formats() const {
    return {kText};
}

bool LazyTextData::hasFormat(const QString& mimeType) const {
    return mimeType == kText;
}

QVariant LazyTextData::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != kText) {
        return {};
    }
    try {
        // Qt turns the text into UTF-8 for a program that asks for bytes.
        return make_();
    } catch (const std::bad_alloc&) {
        // Too large to hand over: nothing is pasted, and this program goes on.
        return {};
    }
}

} // namespace vcl
