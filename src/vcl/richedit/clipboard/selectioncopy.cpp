#include "vcl/richedit/clipboard/selectioncopy.h"

#include "vcl/richedit/clipboard/copiedselection.h"
#include "vcl/richedit/documentview.h"

#include <QGuiApplication>
#include <array>
#include <new>

namespace vcl {

namespace {

const QString kTextMimeType = QStringLiteral("text/plain");
const QString kUtf8MimeType = QStringLiteral("text/plain;charset=utf-8");
// Rich text goes as RTF under both names programs look for it by.
const QStringList kRtfMimeTypes = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

// Data for the clipboard (0) and PRIMARY (1) given while a request was being served.
std::array<std::unique_ptr<QMimeData>, 2> waitingData;
bool waitingForAnswer = false;

} // namespace

SelectionCopy::SelectionCopy(std::shared_ptr<CopiedSelection> selection)
    : selection_(std::move(selection)) {}

QString SelectionCopy::nativeMimeType() {
    return QStringLiteral("text/plain;charset=IBM437");
}

QStringList SelectionCopy::formats() const {
    QStringList formats{kTextMimeType};
    if (selection_->document().offersNativeBytes())
        formats.append(nativeMimeType());
    if (selection_->document().isRich())
        formats += kRtfMimeTypes;
    return formats;
}

bool SelectionCopy::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType) || mimeType == kUtf8MimeType;
}

QVariant SelectionCopy::retrieveData(const QString& mimeType, QMetaType type) const {
    // The selection is shared: this object may be let go by the clipboard while the request
    // waits, so nothing of it is touched after the wait.
    const std::shared_ptr<CopiedSelection> selection = selection_;
    try {
        if (mimeType == kTextMimeType || mimeType == kUtf8MimeType) {
            return selection->data(type.id() == QMetaType::QString ? CopiedSelection::Format::text
                                                                   : CopiedSelection::Format::utf8);
        }
        if (mimeType == nativeMimeType() && selection->document().offersNativeBytes())
            return selection->data(CopiedSelection::Format::nativeBytes);
        if (kRtfMimeTypes.contains(mimeType) && selection->document().isRich())
            return selection->data(CopiedSelection::Format::rtf);
    } catch (const std::bad_alloc&) {
        // A selection too large to make into this format gives nothing rather than ending
        // the program that holds the clipboard.
    }
    return {};
}

void putOnSystemClipboard(std::unique_ptr<QMimeData> data, QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    // Replacing the clipboard's data deletes the data it held, which a request being served
    // may be reading: the change waits for the answer, the latest one a mode.
    const std::size_t slot = mode == QClipboard::Selection ? 1 : 0;
    waitingData[slot] = std::move(data);
    if (waitingForAnswer)
        return;
    waitingForAnswer = true;
    CopiedSelection::whenServed([clipboard] {
        waitingForAnswer = false;
        for (std::size_t i = 0; i < waitingData.size(); ++i) {
            // The clipboard takes the data over.
            if (waitingData[i])
                clipboard->setMimeData(waitingData[i].release(),
                                       i == 1 ? QClipboard::Selection : QClipboard::Clipboard);
        }
    });
}

} // namespace vcl
