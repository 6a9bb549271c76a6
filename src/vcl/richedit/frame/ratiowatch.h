#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace vcl {

// Says when the device pixel ratio a widget is drawn at may have changed, where the change is
// announced and before anything is painted at it: the widget shown or moved into another
// window, its window moved to another screen, and each expose of its window, by which a
// platform that rescales a window on the same screen hands over the new scale. So what depends
// on the ratio is made anew outside painting, and a paint only draws.
class RatioWatch : public QObject {
    Q_OBJECT

public:
    explicit RatioWatch(QWidget* widget);

Q_SIGNALS:
    void mayHaveChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the widget's window: it has none until shown, and another after a move.
    void watchWindow();

    QWidget* widget_;
    QPointer<QWindow> window_;
};

} // namespace vcl
