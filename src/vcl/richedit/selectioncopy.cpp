#include "selectioncopy.h"

#include "documentview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <new>

namespace vcl {

namespace {

const QString textMimeType = QStringLiteral("text/plain");
const QString utf8MimeType = QStringLiteral("text/plain;charset=utf-8");

} // namespace

SelectionCopy::SelectionCopy(std::shared_ptr<const DocumentView> document, TextPosition from,
                             TextPosition to)
    : document_(std::move(document)), from_(from), to_(to) {}

QString SelectionCopy::nativeMimeType() {
    return QStringLiteral("text/plain;charset=IBM437");
}

QStringList SelectionCopy::formats() const {
    QStringList formats{textMimeType};
    if (document_->offersNativeBytes())
        formats.append(nativeMimeType());
    return formats;
}

bool SelectionCopy::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType) || mimeType == utf8MimeType;
}

QVariant SelectionCopy::retrieveData(const QString& mimeType, QMetaType type) const {
    // Nothing is kept between requests: each is made, handed over and let go.
    try {
        if (mimeType == textMimeType || mimeType == utf8MimeType) {
            if (type.id() == QMetaType::QString)
                return document_->text(from_, to_);
            return document_->utf8Text(from_, to_);
        }
        if (mimeType == nativeMimeType() && document_->offersNativeBytes())
            return document_->nativeBytes(from_, to_);
    } catch (const std::bad_alloc&) {
        // A selection too large to make into this format gives nothing rather than ending
        // the program that holds the clipboard.
    }
    return {};
}

void offerPrimarySelection(std::shared_ptr<const DocumentView> document, TextPosition from,
                           TextPosition to) {
    // As X11 text controls do: a new selection is offered, made into text only when a program
    // asks for it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    // The clipboard takes the data over.
    clipboard->setMimeData(std::make_unique<SelectionCopy>(std::move(document), from, to).release(),
                           QClipboard::Selection);
}

} // namespace vcl
