// A rich document whose text draws wider than estimated, shown and moved about: what comes into
// view is measured where the view changes, so the scroll bars are right at once, and the paint
// that follows changes nothing but pixels.
#include "paintwatch.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

using richedittesting::PaintWatch;
using vcl::TRichEdit;

namespace {

// Short paragraphs around the wide one, enough that neither the top view nor the end the
// vertical range is fitted to reaches it.
constexpr int kShortLines = 40;
constexpr qint64 kWideLine = kShortLines;
// A piece of a row holds at most 64 runs: runs of one character make narrow pieces, so a
// screen's width crosses several of them.
constexpr int kRunsPerPiece = 64;
constexpr int kWidePieces = 12;

// The wide paragraph: a piece of narrow i, then pieces of W, each drawn wider than the
// estimate of a character a cell of the fixed-pitch default font.
std::string wideDocument() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\f0\\fs20 ";
    for (int i = 0; i < kShortLines; ++i)
        rtf += "short\\par ";
    for (int piece = 0; piece < kWidePieces; ++piece) {
        for (int run = 0; run < kRunsPerPiece; ++run) {
            rtf += run % 2 == 0 ? "\\b " : "\\b0 ";
            rtf += piece == 0 ? "i" : "W";
        }
    }
    rtf += "\\par ";
    for (int i = 0; i < kShortLines; ++i)
        rtf += "short\\par ";
    return rtf + "}";
}

// The document's width as the horizontal bar spans it, in its units.
int reach(const TRichEdit& edit) {
    return edit.horizontalScrollBar()->maximum() + edit.horizontalScrollBar()->pageStep();
}

enum class Change { scrollDown, scrollAcross, resize, caretToLineEnd, zoom };

} // namespace

class RichEditPaintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void viewChange_rangesRightAtOnceAndPaintChangesNothing_data();
    void viewChange_rangesRightAtOnceAndPaintChangesNothing();
};

void RichEditPaintTest::viewChange_rangesRightAtOnceAndPaintChangesNothing_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("widens"); // whether the change brings unmeasured text into view
    QTest::newRow("scrolled down to it") << Change::scrollDown << true;
    QTest::newRow("scrolled across it") << Change::scrollAcross << true;
    QTest::newRow("widened over it") << Change::resize << true;
    QTest::newRow("caret sent to its end") << Change::caretToLineEnd << true;
    QTest::newRow("zoomed in on it") << Change::zoom << false;
}

void RichEditPaintTest::viewChange_rangesRightAtOnceAndPaintChangesNothing() {
    QFETCH(Change, change);
    QFETCH(bool, widens);
    // In a window of its own size, so that a resize reaches the viewer at once.
    QWidget window;
    window.resize(1100, 300);
    auto* edit = new TRichEdit(&window);
    edit->setGeometry(0, 0, 320, 240);
    // Bars that come and go resize the viewport after the change, as Qt shows them later.
    edit->SetHideScrollBars(false);
    edit->LoadFromBytes(wideDocument());
    QVERIFY(edit->IsRichText());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (change != Change::scrollDown && change != Change::caretToLineEnd)
        edit->verticalScrollBar()->setValue(static_cast<int>(kWideLine));
    QApplication::processEvents();
    const int before = reach(*edit);

    PaintWatch watch(*edit);
    switch (change) {
    case Change::scrollDown:
        edit->verticalScrollBar()->setValue(static_cast<int>(kWideLine));
        break;
    case Change::scrollAcross:
        edit->horizontalScrollBar()->setValue(edit->horizontalScrollBar()->maximum());
        break;
    case Change::resize:
        edit->resize(1000, 240);
        break;
    case Change::caretToLineEnd:
        edit->SetSelection({kWideLine, 0}, {kWideLine, edit->LineText(kWideLine).size()});
        break;
    case Change::zoom: {
        vcl::TFont font = edit->Font();
        font.Size *= 2;
        edit->SetFont(font);
        break;
    }
    }
    const int atOnce = reach(*edit);
    const int verticalAtOnce = edit->verticalScrollBar()->maximum();
    if (widens)
        QVERIFY2(atOnce > before, "the text brought into view is wider than estimated");
    QTRY_VERIFY(watch.paints > 0);
    QApplication::processEvents();
    QCOMPARE(watch.barsChangedInPaint, 0);
    QCOMPARE(watch.updatesAfterPaint, 0);
    QCOMPARE(reach(*edit), atOnce);
    QCOMPARE(edit->verticalScrollBar()->maximum(), verticalAtOnce);
}

QTEST_MAIN(RichEditPaintTest)
#include "richedit_paint_test.moc"
