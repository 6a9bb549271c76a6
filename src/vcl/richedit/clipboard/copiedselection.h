#pragma once

#include "vcl/richedit/input/textposition.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

namespace vcl {

class DocumentView;

// A selection put on the clipboard or offered as PRIMARY, made into a format only when a program
// asks for it, without holding up the window: a large selection is made on a thread of its own,
// once the document is read, and the request waits for it with the event loop turning. What is
// made is kept for the requests that follow (clipboard managers ask for both selections whenever
// they change), and let go when another selection is made or served, so at most one made copy
// is held.
class CopiedSelection {
public:
    enum class Format { utf8, text, nativeBytes, rtf };

    // A selection from `from` to `to`, or to the document's end, wherever that will be once it is
    // read (`toEnd`).
    CopiedSelection(std::shared_ptr<const DocumentView> document, TextPosition from,
                    TextPosition to, bool toEnd);
    ~CopiedSelection();
    CopiedSelection(const CopiedSelection&) = delete;
    CopiedSelection& operator=(const CopiedSelection&) = delete;

    const DocumentView& document() const { return *document_; }
    bool same(const DocumentView* document, TextPosition from, TextPosition to, bool toEnd) const;

    // The selection in a format: a QString for text, else a QByteArray.
    // Empty when the program ends before it is made.
    QVariant data(Format format);

    // Whether a request is being served: the clipboard must not change its data meanwhile, as
    // that would delete the data being asked for.
    static bool serving();
    // Runs `change` now, or once the requests being served have been answered.
    static void whenServed(std::function<void()> change);

private:
    struct Job;

    // The selection's end as it stands now.
    TextPosition end() const;
    // Whether the selection can be made here and now: a small one of what is read.
    bool small() const;
    QVariant make(Format format, std::stop_token stop) const;
    // Where the piece of the selection that begins at `at` ends: pieces are made one at a time,
    // so a made copy that is no longer wanted stops soon.
    TextPosition pieceEnd(TextPosition at, TextPosition to) const;
    // Turns the event loop until `done` holds or the program ends; whether `done` held.
    bool waitUntil(const std::function<bool()>& done);
    void keep(Format format, QVariant value);

    std::shared_ptr<const DocumentView> document_;
    TextPosition from_;
    TextPosition to_;
    bool toEnd_;
    std::optional<Format> keptFormat_;
    QVariant kept_;
    std::shared_ptr<Job> job_;
    std::jthread worker_;
};

} // namespace vcl
