#pragma once

#include <QClipboard>
#include <QMimeData>
#include <memory>

namespace vcl {

class CopiedSelection;

// What a copy puts on the clipboard, or a selection offers as PRIMARY: part of a document,
// shared with the viewer rather than copied, and made into a format only when a program asks
// for it (see CopiedSelection). The document never changes once read, and a load of another one
// leaves this one alive for as long as the copy is held, so a paste gives what was selected
// whatever happens to the file or the viewer since.
class SelectionCopy final : public QMimeData {
    Q_OBJECT

public:
    explicit SelectionCopy(std::shared_ptr<CopiedSelection> selection);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The type under which a copy of plain text offers the document's own bytes.
    static QString nativeMimeType();

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<CopiedSelection> selection_;
};

// Gives data to the system clipboard or to X11's PRIMARY selection, which takes it over; while a
// request for the data there now is being served, once it is answered.
void putOnSystemClipboard(std::unique_ptr<QMimeData> data, QClipboard::Mode mode);

} // namespace vcl
