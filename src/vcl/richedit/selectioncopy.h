#pragma once

#include "textposition.h"

#include <QMimeData>
#include <memory>

namespace vcl {

class DocumentView;

// What a copy puts on the clipboard: part of a document, shared with the viewer rather than
// copied, and made into a format only when a program asks for it. The document never changes
// once read, and a load of another one leaves this one alive for as long as the copy is held,
// so a paste gives what was selected whatever happens to the file or the viewer since.
class SelectionCopy final : public QMimeData {
    Q_OBJECT

public:
    SelectionCopy(std::shared_ptr<const DocumentView> document, TextPosition from, TextPosition to);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The type under which a copy of plain text offers the document's own bytes.
    static QString nativeMimeType();

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const DocumentView> document_;
    TextPosition from_;
    TextPosition to_;
};

// Offers part of a document as X11's PRIMARY selection, for middle-click pasting, where the
// system has one.
void offerPrimarySelection(std::shared_ptr<const DocumentView> document, TextPosition from,
                           TextPosition to);

} // namespace vcl
