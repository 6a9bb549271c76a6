// The floor the program's start-up is measured against: the least a Qt program does to show a
// line of text, a window of the viewer window's size painting one line of fixed-pitch text
// white on black. A program of its own, so that it starts as any program starts.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

// The viewer window's client area as its layout gives it.
constexpr int kWidth = 659;
constexpr int kHeight = 353;

class LineWindow : public QWidget {
public:
    LineWindow() { resize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        // The viewer's face and size.
        painter.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        painter.drawText(10, 60, QStringLiteral("One line of fixed-pitch text."));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LineWindow window;
    window.show();
    return application.exec();
}
