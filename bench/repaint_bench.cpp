// Repaint and scrolling of the viewer over a generated 100 MB file, and loading plus first paint
// of a 10 MB file in the viewer beside Qt's QPlainTextEdit. Runs under the offscreen platform;
// prints the median of several runs of each measure. QT_SCALE_FACTOR gives other densities.
#include "core/cp437.h"
#include "core/utf8.h"
#include "median.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The view the budget is stated for.
constexpr int kViewColumns = 200;
constexpr int kViewRows = 60;
// The file the budgets are stated for, and the one the viewer is loaded beside QPlainTextEdit with.
constexpr qint64 kLargeFileBytes = 100LL * 1024 * 1024;
constexpr qint64 kComparedFileBytes = 10LL * 1024 * 1024;
// Runs of each measure, whose median is reported: many of a repaint, which takes milliseconds,
// few of a load, which takes far longer.
constexpr int kRepaintRuns = 31;
constexpr int kLoadRuns = 5;

// Release-note lines: text, art of blocks, shades and double lines, CR LF ends, a tab now and then.
QByteArray releaseNoteLines(qint64 size) {
    const QByteArray patterns[] = {
        QByteArray("   \xDB\xDB\xDB\xDB\xDB\xDC   \xDC\xDB\xDB\xDB\xDB\xDB\xDC  "
                   "\xB0\xB1\xB2\xDB\xB2\xB1\xB0   "
                   "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n"),
        QByteArray(
            "  \xBA  Release of some group: the tool 1.0 is out, crack notes below.   \xBA\r\n"),
        QByteArray("\tSupplier .....: nobody\t\tCracker ......: someone\r\n"),
        QByteArray("  "
                   "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                   "\xCD\xCD\xCD"
                   "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n"),
    };
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; bytes.size() < size; ++i)
        bytes += patterns[i % 4];
    bytes.truncate(size);
    return bytes;
}

// A word processor's document: paragraphs of runs in a few formats.
QByteArray richDocument(qint64 size) {
    QByteArray bytes("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Sans Mono;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;}\r\n");
    bytes.reserve(size + 256);
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "Paragraph " + QByteArray::number(i) +
                 " with {\\b bold} and {\\i italic} text, {\\cf1 red} and {\\f1\\fs28 mono} "
                 "words.\\par\r\n";
    return bytes + '}';
}

QString generatedRich(qint64 size) {
    const QString path = QDir::temp().filePath(QStringLiteral("ostrevel-bench-%1.rtf").arg(size));
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(richDocument(size));
    }
    return path;
}

QString generated(qint64 size) {
    const QString path = QDir::temp().filePath(QStringLiteral("ostrevel-bench-%1.nfo").arg(size));
    if (QFileInfo(path).size() != size) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(releaseNoteLines(size));
    }
    return path;
}

// The same release notes as their glyphs in UTF-8, about the same size: art of three bytes a
// character, text of one.
QString generatedUtf8(qint64 size) {
    const QString path =
        QDir::temp().filePath(QStringLiteral("ostrevel-bench-%1-utf8.nfo").arg(size));
    if (!QFileInfo::exists(path)) {
        std::string utf8;
        for (const char byte : releaseNoteLines(size * 2 / 3)) {
            const auto b = static_cast<std::uint8_t>(byte);
            ostrevel::utf8::append(utf8, b < 0x80 ? b : ostrevel::cp437ToUnicode(b));
        }
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(utf8.data(), static_cast<qint64>(utf8.size()));
    }
    return path;
}

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Sizes the viewer so that its viewport holds exactly the cells asked for.
void fitCells(vcl::TRichEdit& edit, int columns, int rows) {
    const QSize cell = edit.CellSize();
    const qreal ratio = edit.DevicePixelRatio();
    const QSize wanted(qCeil(columns * cell.width() / ratio), qCeil(rows * cell.height() / ratio));
    for (int i = 0; i < 3; ++i) {
        edit.resize(edit.size() + wanted - edit.viewport()->size());
        QApplication::processEvents();
    }
}

void report(const char* what, double ms) {
    std::printf("%-58s %9.3f ms\n", what, ms);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QByteArray large = QFile::encodeName(generated(kLargeFileBytes));
    vcl::TRichEdit edit;
    edit.show();
    std::vector<double> loads;
    for (int i = 0; i < kLoadRuns; ++i)
        loads.push_back(milliseconds([&] { edit.LoadFromFile(large + ' '); }));
    report("load 100 MB until it shows (its first 4 MB read)", bench::median(loads));
    // The whole file, read on in turns while the event loop runs, as the program reads it
    // while the user waits, and read to its end at once, as a copy of all of it reads it.
    std::vector<double> wholeLoads;
    std::vector<double> wholeAtOnce;
    for (int i = 0; i < kLoadRuns; ++i) {
        wholeLoads.push_back(milliseconds([&] {
            edit.LoadFromFile(large + ' ');
            while (edit.Reading())
                QCoreApplication::processEvents();
        }));
        wholeAtOnce.push_back(milliseconds([&] {
            edit.LoadFromFile(large + ' ');
            edit.SelectAll();
            edit.CopyToClipboard();
        }));
    }
    edit.SetSelection({}, {});
    report("load 100 MB whole in turns (read, index, widest line)", bench::median(wholeLoads));
    report("load 100 MB whole at once, as a copy of all reads it", bench::median(wholeAtOnce));
    {
        // The same art in UTF-8, read whole in turns, the two files taking turns so that the
        // machine's moods fall on both alike.
        const QByteArray utf8 = QFile::encodeName(generatedUtf8(kLargeFileBytes));
        std::vector<double> utf8Loads;
        std::vector<double> cp437Loads;
        auto wholeInTurns = [&](const QByteArray& path) {
            return milliseconds([&] {
                edit.LoadFromFile(path + ' ');
                while (edit.Reading())
                    QCoreApplication::processEvents();
            });
        };
        for (int i = 0; i < kLoadRuns; ++i) {
            utf8Loads.push_back(wholeInTurns(utf8));
            cp437Loads.push_back(wholeInTurns(large));
        }
        report("load 100 MB of UTF-8 art whole in turns", bench::median(utf8Loads));
        std::printf("%-58s %9.2f x (budget 2)\n", "  against the code page 437 file",
                    bench::median(utf8Loads) / bench::median(cp437Loads));
        // A full repaint of the UTF-8 art, each cell through its character.
        edit.LoadFromFile(utf8 + ' ');
        while (edit.Reading())
            QCoreApplication::processEvents();
        fitCells(edit, kViewColumns, kViewRows);
        QScrollBar* vertical = edit.verticalScrollBar();
        std::vector<double> runs;
        for (int i = 0; i < kRepaintRuns; ++i) {
            vertical->setValue(i % 2 ? vertical->maximum() / 2
                                     : vertical->maximum() / 2 + kViewRows * 2);
            QApplication::processEvents();
            runs.push_back(milliseconds([&] { edit.viewport()->repaint(); }));
        }
        report("full repaint of UTF-8 art, middle", bench::median(runs));
        edit.LoadFromFile(large + ' ');
    }
    fitCells(edit, kViewColumns, kViewRows);
    std::printf(
        "view: %d x %d cells of %d x %d device pixels, ratio %.2f, %lld lines\n",
        qFloor(edit.viewport()->width() * edit.DevicePixelRatio()) / edit.CellSize().width(),
        qFloor(edit.viewport()->height() * edit.DevicePixelRatio()) / edit.CellSize().height(),
        edit.CellSize().width(), edit.CellSize().height(), edit.DevicePixelRatio(),
        static_cast<long long>(edit.LineCount()));

    QScrollBar* vertical = edit.verticalScrollBar();
    const int positions[] = {0, vertical->maximum() / 2, vertical->maximum()};
    const char* names[] = {"full repaint, start", "full repaint, middle", "full repaint, end"};
    for (int p = 0; p < 3; ++p) {
        std::vector<double> runs;
        for (int i = 0; i < kRepaintRuns; ++i) {
            // A jump of more than a page leaves nothing to reuse: every cell is drawn.
            const int other = positions[p] == 0 ? kViewRows * 2 : positions[p] - kViewRows * 2;
            vertical->setValue(i % 2 ? other : positions[p]);
            QApplication::processEvents();
            vertical->setValue(i % 2 ? positions[p] : other);
            runs.push_back(milliseconds([&] { edit.viewport()->repaint(); }));
        }
        report(names[p], bench::median(runs));
    }
    {
        vertical->setValue(positions[1]);
        edit.viewport()->repaint();
        std::vector<double> runs;
        // As the event loop would: the scroll posts the repaint of the line that came into view.
        for (int i = 0; i < kRepaintRuns; ++i)
            runs.push_back(milliseconds([&] {
                vertical->setValue(vertical->value() + 1);
                QApplication::processEvents();
            }));
        report("scroll one line down, middle", bench::median(runs));
    }
    {
        // Zoom between the two sizes: a new default format, atlases from the cache, every cell
        // repainted.
        std::vector<double> runs;
        vcl::TFont font = edit.Font();
        for (int i = 0; i < kLoadRuns * 2; ++i)
            runs.push_back(milliseconds([&] {
                font.Size = i % 2 ? 10 : 15;
                edit.SetFont(font);
                edit.viewport()->repaint();
            }));
        report("zoom (font change, atlases cached, full repaint)", bench::median(runs));
        // A size never drawn before: both atlases are drawn first.
        runs.clear();
        for (int i = 0; i < kLoadRuns; ++i)
            runs.push_back(milliseconds([&] {
                font.Size = 20 + i;
                edit.SetFont(font);
                edit.viewport()->repaint();
            }));
        report("new text size (atlases drawn, full repaint)", bench::median(runs));
        font.Size = 10;
        edit.SetFont(font);
    }

    {
        // Select all and copy: the glyphs as text, and the file's bytes beside them.
        std::vector<double> runs;
        for (int i = 0; i < kLoadRuns; ++i)
            runs.push_back(milliseconds([&] {
                edit.SelectAll();
                edit.CopyToClipboard();
            }));
        report("select all + copy 100 MB", bench::median(runs));
        edit.SetSelection({}, {});
    }

    const QString compared = generated(kComparedFileBytes);
    std::vector<double> ours;
    std::vector<double> theirs;
    // Each widget is shown and on screen first; the time is the load and the paint after it.
    for (int i = 0; i < kLoadRuns; ++i) {
        vcl::TRichEdit viewer;
        viewer.resize(800, 600);
        viewer.show();
        QApplication::processEvents();
        ours.push_back(milliseconds([&] {
            viewer.LoadFromFile(QFile::encodeName(compared) + ' ');
            viewer.viewport()->repaint();
        }));
        QPlainTextEdit plain;
        plain.resize(800, 600);
        plain.show();
        QApplication::processEvents();
        theirs.push_back(milliseconds([&] {
            QFile file(compared);
            file.open(QIODevice::ReadOnly);
            plain.setPlainText(QString::fromLatin1(file.readAll()));
            plain.viewport()->repaint();
        }));
    }
    report("10 MB: TRichEdit load + first paint", bench::median(ours));
    {
        const QByteArray rich = QFile::encodeName(generatedRich(kComparedFileBytes)) + ' ';
        std::vector<double> loadsRich;
        std::vector<double> scrolls;
        for (int i = 0; i < kLoadRuns; ++i) {
            vcl::TRichEdit viewer;
            viewer.resize(800, 600);
            viewer.show();
            QApplication::processEvents();
            loadsRich.push_back(milliseconds([&] {
                viewer.LoadFromFile(rich);
                viewer.viewport()->repaint();
            }));
            scrolls.push_back(milliseconds([&] {
                viewer.verticalScrollBar()->setValue(1);
                viewer.viewport()->repaint();
            }));
        }
        report("10 MB RTF: TRichEdit load + first paint", bench::median(loadsRich));
        report("10 MB RTF: scroll one paragraph", bench::median(scrolls));
    }
    report("10 MB: QPlainTextEdit load + first paint", bench::median(theirs));
    std::printf("%-58s %9.1f x\n", "QPlainTextEdit / TRichEdit",
                bench::median(theirs) / bench::median(ours));
    return 0;
}
