#include "vcl/richedit/reading/idlereader.h"

#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/richview.h"

#include <QElapsedTimer>
#include <QEvent>
#include <new>

namespace vcl {

namespace {

// A plain file's first piece: a screen's worth many times over, read in a few milliseconds.
constexpr std::size_t kFirstPlainPiece = std::size_t{4} << 20;
// UTF-8 costs several times as much a byte to read, as each character's cells are counted: its
// first piece is smaller, read in as little time.
constexpr std::size_t kFirstUtf8Piece = std::size_t{1} << 20;
// Rich text costs more a byte; its first piece still holds far more than a screen.
constexpr std::size_t kFirstRichPiece = std::size_t{256} << 10;
// Later reads go in steps this large, as many as fit in one turn.
constexpr std::size_t kPlainStep = std::size_t{1} << 20;
constexpr std::size_t kRichStep = std::size_t{64} << 10;
// What one turn of reading may take before the program looks at its input again.
constexpr int kTurnMilliseconds = 8;
// How long the first turn waits for a frame that may never come: a window on no screen is
// not drawn, and its document is read all the same.
constexpr int kFrameWaitMilliseconds = 100;

} // namespace

IdleReader::IdleReader(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &IdleReader::readTurn);
}

std::shared_ptr<DocumentView> IdleReader::start(std::unique_ptr<ostrevel::ByteSource> source,
                                                ostrevel::LoadOptions options) {
    stop();
    auto loader = std::make_unique<ostrevel::DocumentLoader>(std::move(source), options);
    loader->start(kFirstRichPiece);
    std::shared_ptr<DocumentView> view;
    if (loader->isRich()) {
        rich_ = std::make_shared<RichView>();
        view = rich_;
    } else {
        plain_ = std::make_shared<PlainView>(loader->plainText());
        view = plain_;
    }
    view->setComplete(false);
    loader_ = std::move(loader);
    if (plain_ && !loader_->finished())
        loader_->readOn((loader_->plainText()->encoding() == ostrevel::PlainEncoding::utf8
                             ? kFirstUtf8Piece
                             : kFirstPlainPiece) -
                        kFirstRichPiece);
    handOver();
    if (loader_->finished())
        stop();
    else
        timer_.start(0);
    return view;
}

void IdleReader::awaitFrame(QWidget* view) {
    if (!loader_)
        return;
    stopAwaitingFrame();
    awaitedView_ = view;
    view->installEventFilter(this);
    timer_.start(kFrameWaitMilliseconds);
}

bool IdleReader::eventFilter(QObject* watched, QEvent* event) {
    // The frame is drawn and shown in the handling of this event; the turn comes after it.
    if (watched == awaitedView_ && event->type() == QEvent::Paint) {
        stopAwaitingFrame();
        timer_.start(0);
    }
    return false;
}

void IdleReader::stopAwaitingFrame() {
    if (awaitedView_)
        awaitedView_->removeEventFilter(this);
    awaitedView_ = nullptr;
}

void IdleReader::readFor(int milliseconds) {
    if (!loader_)
        return;
    QElapsedTimer clock;
    clock.start();
    qint64 firstChanged = -1;
    // A document whose tables come before any text shows its first screen as soon as that text
    // is read, not at the end of the turn.
    const bool awaitsText = rich_ && !rich_->hasText();
    try {
        while (!loader_->finished() && clock.elapsed() < milliseconds) {
            loader_->readOn(rich_ ? kRichStep : kPlainStep);
            const qint64 changed = handOver();
            if (firstChanged < 0)
                firstChanged = changed;
            if (awaitsText && rich_->hasText())
                break;
        }
    } catch (const std::bad_alloc&) {
        // A document that outgrows memory while it is read keeps what was read, as at a read
        // error; the loader catches what it runs out of, this is the view's part.
        stop();
    }
    if (loader_ && loader_->finished())
        stop();
    if (firstChanged >= 0)
        Q_EMIT grew(firstChanged);
}

void IdleReader::readTurn() {
    if (timer_.interval() != 0) {
        stopAwaitingFrame();
        timer_.setInterval(0);
    }
    readFor(kTurnMilliseconds);
}

void IdleReader::readToEnd() {
    while (loader_)
        readTurn();
}

qint64 IdleReader::handOver() {
    if (rich_) {
        // A paragraph that goes on changes from its start.
        const qint64 before =
            rich_->hasText() ? rich_->lineCount() - (rich_->lastContinues() ? 1 : 0) : 0;
        rich_->append(loader_->takeParagraphs());
        return before;
    }
    // The text grows in place: the lines from the last one shown before may have changed.
    const qint64 before = shownLines_ > 0 ? shownLines_ - 1 : 0;
    shownLines_ = plain_->lineCount();
    return before;
}

void IdleReader::stop() {
    timer_.stop();
    stopAwaitingFrame();
    // Read to its end or not, the document holds all it ever will.
    if (plain_)
        plain_->setComplete(true);
    if (rich_)
        rich_->setComplete(true);
    loader_.reset();
    plain_.reset();
    rich_.reset();
    shownLines_ = 0;
}

} // namespace vcl
