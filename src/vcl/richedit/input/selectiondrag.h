#pragma once

#include "vcl/richedit/input/textposition.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <optional>

namespace vcl {

// The word a double-click selected.
struct WordSpan {
    TextPosition start;
    TextPosition end;
};

// A selection made by dragging with the left button: the selection follows the pointer, and
// while the pointer is past an edge of the view the view scrolls that way, a step at a time.
class SelectionDrag : public QObject {
    Q_OBJECT

public:
    // What the drag acts on.
    class Host {
    public:
        virtual ~Host() = default;
        // The view's rect, in the pointer's coordinates.
        virtual QRect dragArea() const = 0;
        // Scrolls one step each way: -1 back, 1 on, 0 not at all.
        virtual void dragScroll(int dx, int dy) = 0;
        // Extends the selection to the point, which lies inside the area; by whole words from
        // `word` where the drag began with a double-click on it.
        virtual void dragSelectTo(QPoint inside, const std::optional<WordSpan>& word) = 0;
    };

    explicit SelectionDrag(Host& host, QObject* parent = nullptr);

    bool active() const { return active_; }
    bool scrolling() const { return timer_.isActive(); }
    // A drag from a press at the point, the caret already placed there.
    void begin(QPoint point);
    // A drag from a double-click, the word already selected.
    void beginByWords(WordSpan word);
    void moveTo(QPoint point);
    void end();
    // One step of the scrolling past the edge, as its timer gives it.
    void scrollStep();

private:
    QPoint inside(QPoint point) const;

    Host& host_;
    bool active_ = false;
    std::optional<WordSpan> word_;
    QPoint point_;
    QTimer timer_;
};

} // namespace vcl
