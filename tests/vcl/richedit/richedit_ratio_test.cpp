// The viewer as its window moves between screens of ratio 1 and 2 (tworatios.json): the new
// ratio is taken up where the move is announced, so a paint changes nothing but pixels, and an
// image drawn at another ratio leaves the view on screen as it was.
#include "grab.h"
#include "paintwatch.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <memory>

using richedittesting::PaintWatch;
using vcl::TRichEdit;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(OSTREVEL_FIXTURES "/") + QLatin1String(name);
}

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// A viewer of a document on the screen of ratio 1, shown and settled, without the focus (so
// without the caret, which images leave out).
std::unique_ptr<TRichEdit> shownOnSingle(const char* document) {
    auto edit = std::make_unique<TRichEdit>();
    edit->resize(320, 240);
    edit->winId();
    edit->windowHandle()->setScreen(screenOfRatio(1));
    edit->LoadFromFile(QFile::encodeName(fixture(document)) + ' ');
    edit->show();
    if (!QTest::qWaitForWindowExposed(edit.get()))
        return nullptr;
    edit->clearFocus();
    QApplication::processEvents();
    return edit;
}

// What of the view's state a change of the ratio would touch.
struct ViewState {
    QSize cell;
    qreal ratio;
    int verticalMaximum;
    int horizontalMaximum;
    int verticalValue;
    int horizontalValue;
    bool operator==(const ViewState&) const = default;
};

ViewState stateOf(TRichEdit& edit) {
    return {edit.CellSize(),
            edit.DevicePixelRatio(),
            edit.verticalScrollBar()->maximum(),
            edit.horizontalScrollBar()->maximum(),
            edit.verticalScrollBar()->value(),
            edit.horizontalScrollBar()->value()};
}

void documents() {
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("plain art") << QByteArray("art/blocks.nfo");
    QTest::newRow("rich text") << QByteArray("rtf/fonts-sizes.rtf");
    QTest::newRow("rich table") << QByteArray("rtf/table.rtf");
}

} // namespace

class RichEditRatioTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(screenOfRatio(1) && screenOfRatio(2), "the screens of tworatios.json");
    }
    void moveToDoubleScreen_drawsAtRatio2AndPaintChangesNothing_data() { documents(); }
    void moveToDoubleScreen_drawsAtRatio2AndPaintChangesNothing();
    void renderImageAtOtherRatio_leavesViewAsItWas_data() { documents(); }
    void renderImageAtOtherRatio_leavesViewAsItWas();
};

void RichEditRatioTest::moveToDoubleScreen_drawsAtRatio2AndPaintChangesNothing() {
    QFETCH(QByteArray, document);
    const auto edit = shownOnSingle(document.constData());
    QVERIFY(edit);
    const QImage atRatio2 = edit->RenderImage(2).convertToFormat(QImage::Format_RGB32);
    // No paint runs while the window moves: the first after it is the watched one.
    edit->setUpdatesEnabled(false);
    edit->windowHandle()->setScreen(screenOfRatio(2));
    QApplication::processEvents();
    QCOMPARE(edit->DevicePixelRatio(), 2.0);
    QCOMPARE(edit->CellSize(), edit->CellSizeAt(2));
    PaintWatch watch(*edit);
    edit->setUpdatesEnabled(true);
    QTRY_VERIFY(watch.paints > 0);
    QApplication::processEvents();
    QCOMPARE(watch.barsChangedInPaint, 0);
    QCOMPARE(watch.updatesAfterPaint, 0);
    QCOMPARE(testsupport::windowPixels(*edit->viewport()), atRatio2);
}

void RichEditRatioTest::renderImageAtOtherRatio_leavesViewAsItWas() {
    QFETCH(QByteArray, document);
    const auto edit = shownOnSingle(document.constData());
    QVERIFY(edit);
    edit->verticalScrollBar()->setValue(1);
    QApplication::processEvents();
    const ViewState before = stateOf(*edit);
    const QImage shown = testsupport::windowPixels(*edit->viewport());
    PaintWatch watch(*edit);
    for (const qreal ratio : {1.5, 2.0})
        QVERIFY(!edit->RenderImage(ratio).isNull());
    QApplication::processEvents();
    QVERIFY(stateOf(*edit) == before);
    QCOMPARE(watch.paints, 0);
    QCOMPARE(edit->RenderImage(1).convertToFormat(QImage::Format_RGB32), shown);
}

QTEST_MAIN(RichEditRatioTest)
#include "richedit_ratio_test.moc"
