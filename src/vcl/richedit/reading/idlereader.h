#pragma once

#include "core/bytesource.h"
#include "core/documentloader.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace vcl {

class DocumentView;
class PlainView;
class RichView;

// Reads a document into the view that shows it: the first piece at once, the rest in pieces of
// a few milliseconds while the program waits for input, so a file of any size shows as soon as
// a small one does and the window answers while it is read.
class IdleReader : public QObject {
    Q_OBJECT

public:
    explicit IdleReader(QObject* parent = nullptr);

    // Reads the first piece; the view returned shows it and grows as the rest is read. Throws
    // std::bad_alloc when even that does not fit in memory.
    std::shared_ptr<DocumentView> start(std::unique_ptr<ostrevel::ByteSource> source,
                                        ostrevel::LoadOptions options);
    // The first turn waits until `view` has drawn its next frame, so that the frame shows the
    // document as soon as it can; if no frame comes, reading goes on after a short wait anyway.
    void awaitFrame(QWidget* view);
    // Reads on for one turn, as while the program waits for input.
    void readTurn();
    void readToEnd();
    void stop();
    bool reading() const { return loader_ != nullptr; }

Q_SIGNALS:
    // The view holds more: lines from firstChanged on are new or have grown.
    void grew(qint64 firstChanged);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFor(int milliseconds);
    void stopAwaitingFrame();
    // Hands what the loader has read to the view; the first line that changed.
    qint64 handOver();

    std::unique_ptr<ostrevel::DocumentLoader> loader_;
    std::shared_ptr<PlainView> plain_;
    std::shared_ptr<RichView> rich_;
    qint64 shownLines_ = 0; // plain lines the view had at the last hand-over
    QTimer timer_;
    QPointer<QWidget> awaitedView_; // the view whose next frame comes before the next turn
};

} // namespace vcl
