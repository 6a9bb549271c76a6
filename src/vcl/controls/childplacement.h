#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace vcl {

// Watches the child widgets of a container that lays them out (the cool bar, the tool bar) and
// asks it to arrange them again whenever one is removed, moved, resized, shown or hidden, and,
// when the container places children by name, renamed. A child is still being made when it is
// added, so adding one only starts the watch: it is placed once it shows. Held by value by the
// container, after the members its arranging reads.
class ChildPlacement : public QObject {
public:
    enum class Names { Ignored, Watched };

    ChildPlacement(QWidget& container, std::function<void()> arrange, Names names = Names::Ignored);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& container_;
    std::function<void()> arrange_;
    Names names_;
};

} // namespace vcl
