#pragma once

#include <QLabel>

namespace vcl {

// The window a tooltip shows in: the hint's text in the system's tooltip colours, placed just
// below the pointer. Unlike Qt's own tooltip it goes the moment it is hidden, with no fading.
class HintWindow : public QLabel {
    Q_OBJECT

public:
    HintWindow();

    // Shows the text with its top left corner just below the pointer at the screen point, kept
    // on that point's screen.
    void ShowAt(const QPoint& pointer, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vcl
