#include "vcl/richedit/clipboard/copiedselection.h"

#include "core/pagesizes.h"
#include "vcl/richedit/documentview.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <sys/mman.h>
#include <vector>

namespace vcl {

namespace {

// A selection of at most this many characters is made at once, on the GUI thread: a few
// milliseconds of work, where a thread would cost more than it saves.
constexpr qint64 kMadeAtOnce = qint64{1} << 20;
// The worker makes a large selection in pieces of about this many characters, or lines, so that
// a copy no longer wanted stops within a few milliseconds.
constexpr qint64 kPieceCharacters = qint64{1} << 20;
constexpr qint64 kPieceLines = 1024;
// How often a waiting request looks again whether what it waits for has come.
constexpr int kWaitStepMilliseconds = 5;
// UTF-8 of a character takes at most three bytes for each of its UTF-16 units.
constexpr qint64 kMostUtf8PerUnit = 3;

// A made copy of hundreds of megabytes in large pages: the system hands them out and, when the
// program ends, takes them back in a thousandth of the steps small pages cost (with small
// pages, a gigabyte takes a noticeable part of a second to take back). Its pages are first
// touched on the worker, so any wait for a large page falls there.
constexpr qsizetype kLargeCopy = qsizetype{64} << 20;
void adviseLargePages(const void* data, qsizetype bytes) {
    if (bytes < kLargeCopy)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first =
        (start + ostrevel::kLargePage - 1) / ostrevel::kLargePage * ostrevel::kLargePage;
    const std::uintptr_t last =
        (start + static_cast<std::uintptr_t>(bytes)) / ostrevel::kLargePage * ostrevel::kLargePage;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// The selection whose made copy is kept: only one is, whichever was served last.
CopiedSelection* keptCopy = nullptr;
int servingRequests = 0;
std::vector<std::function<void()>> changesWhenServed;

} // namespace

struct CopiedSelection::Job {
    Format format;
    QVariant result;
    std::atomic<bool> done = false;
};

CopiedSelection::CopiedSelection(std::shared_ptr<const DocumentView> document, TextPosition from,
                                 TextPosition to, bool toEnd)
    : document_(std::move(document)), from_(from), to_(to), toEnd_(toEnd) {
    // A new selection lets go of the copy made of the one before: at most one made copy is held
    // beside the document.
    if (keptCopy != nullptr) {
        keptCopy->kept_ = {};
        keptCopy->keptFormat_.reset();
        keptCopy = nullptr;
    }
}

CopiedSelection::~CopiedSelection() {
    if (keptCopy == this)
        keptCopy = nullptr;
    // The worker stops at its next piece and is joined.
}

bool CopiedSelection::same(const DocumentView* document, TextPosition from, TextPosition to,
                           bool toEnd) const {
    return document == document_.get() && from == from_ && toEnd == toEnd_ && (toEnd || to == to_);
}

bool CopiedSelection::serving() {
    return servingRequests > 0;
}

void CopiedSelection::whenServed(std::function<void()> change) {
    if (!serving()) {
        change();
        return;
    }
    changesWhenServed.push_back(std::move(change));
}

TextPosition CopiedSelection::end() const {
    if (!toEnd_)
        return to_;
    const qint64 last = document_->lineCount() - 1;
    return {last, document_->lineLength(last)};
}

bool CopiedSelection::small() const {
    if (toEnd_ && !document_->complete())
        return false;
    return document_->offsetOf(end()) - document_->offsetOf(from_) <= kMadeAtOnce;
}

TextPosition CopiedSelection::pieceEnd(TextPosition at, TextPosition to) const {
    qint64 characters = document_->lineLength(at.line) - at.index;
    if (characters > kPieceCharacters) {
        // A long line is made a piece at a time.
        const TextPosition piece =
            document_->nearestPosition({at.line, at.index + kPieceCharacters});
        if (piece > at && piece < to)
            return piece;
    }
    qint64 line = at.line + 1;
    while (line < to.line && line - at.line < kPieceLines) {
        characters += document_->lineLength(line);
        if (characters > kPieceCharacters)
            break;
        ++line;
    }
    const TextPosition next{line, 0};
    return next < to ? next : to;
}

QVariant CopiedSelection::make(Format format, std::stop_token stop) const {
    const TextPosition to = end();
    const qint64 characters =
        std::max<qint64>(0, document_->offsetOf(to) - document_->offsetOf(from_));
    // Room for the most the selection can take, so the copy is made in place: pages of that
    // room not written to are never given memory.
    QByteArray bytes;
    QString text;
    if (format == Format::rtf) {
        // RTF's tables of fonts and colours come first: the document makes it in pieces itself.
        bytes = document_->rtf(from_, to, stop);
        return stop.stop_requested() ? QVariant() : QVariant(bytes);
    }
    if (format == Format::text) {
        text.reserve(characters);
        adviseLargePages(text.constData(), text.capacity() * qsizetype{sizeof(QChar)});
    } else {
        bytes.reserve(format == Format::utf8 ? kMostUtf8PerUnit * characters : characters);
        adviseLargePages(bytes.constData(), bytes.capacity());
    }
    for (TextPosition at = from_; at < to;) {
        if (stop.stop_requested())
            return {};
        const TextPosition next = pieceEnd(at, to);
        switch (format) {
        case Format::utf8:
            bytes.append(document_->utf8Text(at, next));
            break;
        case Format::text:
            text.append(document_->text(at, next));
            break;
        case Format::nativeBytes:
            bytes.append(document_->nativeBytes(at, next));
            break;
        case Format::rtf:
            break;
        }
        at = next;
    }
    if (format == Format::text) {
        text.squeeze();
        return text;
    }
    bytes.squeeze();
    return bytes;
}

bool CopiedSelection::waitUntil(const std::function<bool()>& done) {
    if (done())
        return true;
    ++servingRequests;
    // The event loop turns meanwhile: the window answers, the document is read on, other
    // requests are served; what would change the clipboard waits for this one.
    QEventLoop loop;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    step.start(kWaitStepMilliseconds);
    // A program that ends quits every event loop, this one too.
    const bool ending = QCoreApplication::closingDown();
    if (!ending)
        loop.exec();
    --servingRequests;
    if (servingRequests == 0) {
        std::vector<std::function<void()>> changes;
        changes.swap(changesWhenServed);
        for (const auto& change : changes)
            change();
    }
    return done();
}

void CopiedSelection::keep(Format format, QVariant value) {
    if (keptCopy != nullptr && keptCopy != this) {
        keptCopy->kept_ = {};
        keptCopy->keptFormat_.reset();
    }
    keptCopy = this;
    keptFormat_ = format;
    kept_ = std::move(value);
}

QVariant CopiedSelection::data(Format format) {
    if (keptFormat_ == format)
        return kept_;
    if (small()) {
        keep(format, make(format, {}));
        return kept_;
    }
    // A selection that runs on past what is read is made once the rest is read.
    if (!waitUntil([this] { return document_->complete(); }))
        return {};
    if (!job_ || job_->format != format) {
        worker_ = {}; // a copy in another format is no longer wanted
        auto job = std::make_shared<Job>();
        job->format = format;
        job_ = job;
        worker_ = std::jthread([this, job](std::stop_token stop) {
            job->result = make(job->format, stop);
            job->done = true;
        });
    }
    const std::shared_ptr<Job> job = job_;
    if (!waitUntil([job] { return job->done.load(); }))
        return {};
    // Another request may have been served while this one waited, or have kept it already.
    if (keptFormat_ != format)
        keep(format, job->result);
    if (job_ == job)
        job_.reset();
    return kept_;
}

} // namespace vcl
