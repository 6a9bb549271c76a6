// A copy made into a format when a program asks, without holding up the window: large ones on a
// thread of their own once the document is read, kept for the requests that follow, let go when
// another is served.
#include "core/plaintext.h"
#include "vcl/richedit/clipboard/copiedselection.h"
#include "vcl/richedit/clipboard/selectioncopy.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/trichedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

using vcl::CopiedSelection;
using vcl::TextPosition;

namespace {

// Lines of art, large enough to be made on the worker.
std::string artLines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i) + " \xDB\xDB\xDB\xB1\xB1 line\r\n";
    return text;
}

std::shared_ptr<vcl::PlainView> viewOf(const std::string& bytes) {
    return std::make_shared<vcl::PlainView>(
        std::make_shared<ostrevel::PlainText>(std::string_view(bytes)));
}

TextPosition endOf(const vcl::DocumentView& view) {
    return {view.lineCount() - 1, view.lineLength(view.lineCount() - 1)};
}

} // namespace

class CopiedSelectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLargeCopyIsMadeOnceAndEqualsTheText();
    void onlyOneMadeCopyIsKept();
    void theClipboardWaitsForTheRequestBeingServed();
    void aCopyToTheEndWaitsForTheDocumentToBeRead();
    void aCopyOutlivesTheDocumentItWasMadeFrom_data();
    void aCopyOutlivesTheDocumentItWasMadeFrom();
    // Last: once the program is told to end, no event loop turns again.
    void aRequestEndsWhenTheProgramDoes();
};

void CopiedSelectionTest::aLargeCopyIsMadeOnceAndEqualsTheText() {
    const auto view = viewOf(artLines(200000));
    CopiedSelection copy(view, {3, 2}, endOf(*view), false);
    const QByteArray first = copy.data(CopiedSelection::Format::utf8).toByteArray();
    QCOMPARE(first, view->utf8Text({3, 2}, endOf(*view)));
    // The next request, as a clipboard manager's, is the copy already made.
    const QByteArray again = copy.data(CopiedSelection::Format::utf8).toByteArray();
    QCOMPARE(again.constData(), first.constData());
    QCOMPARE(copy.data(CopiedSelection::Format::text).toString(), view->text({3, 2}, endOf(*view)));
    QCOMPARE(copy.data(CopiedSelection::Format::nativeBytes).toByteArray(),
             view->nativeBytes({3, 2}, endOf(*view)));
}

void CopiedSelectionTest::onlyOneMadeCopyIsKept() {
    const auto view = viewOf(artLines(200000));
    CopiedSelection a(view, {0, 0}, endOf(*view), false);
    const QByteArray first = a.data(CopiedSelection::Format::utf8).toByteArray();
    // a's copy is let go when another selection is made: asked again, it is made again.
    CopiedSelection b(view, {1, 0}, endOf(*view), false);
    const QByteArray again = a.data(CopiedSelection::Format::utf8).toByteArray();
    QVERIFY(again.constData() != first.constData());
    QCOMPARE(again, first);
    // And again when that one is served.
    Q_UNUSED(b.data(CopiedSelection::Format::utf8));
    QVERIFY(a.data(CopiedSelection::Format::utf8).toByteArray().constData() != again.constData());
}

void CopiedSelectionTest::theClipboardWaitsForTheRequestBeingServed() {
    const auto view = viewOf(artLines(300000));
    auto copied = std::make_shared<CopiedSelection>(view, TextPosition{}, endOf(*view), false);
    vcl::putOnSystemClipboard(std::make_unique<vcl::SelectionCopy>(copied), QClipboard::Clipboard);
    const QMimeData* served = QGuiApplication::clipboard()->mimeData();
    // While the paste waits, something else is copied: the data being read stays until the
    // request is answered, and the new data is put on then.
    bool changedWhileServing = false;
    QTimer::singleShot(0, [&] {
        auto text = std::make_unique<QMimeData>();
        text->setText(QStringLiteral("later"));
        vcl::putOnSystemClipboard(std::move(text), QClipboard::Clipboard);
        changedWhileServing = QGuiApplication::clipboard()->mimeData() != served;
    });
    const QByteArray pasted = served->data(QStringLiteral("text/plain"));
    QVERIFY(!changedWhileServing);
    QCOMPARE(pasted.size(), view->utf8Text({}, endOf(*view)).size());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("later"));
}

void CopiedSelectionTest::aCopyToTheEndWaitsForTheDocumentToBeRead() {
    // A document that is still arriving: the copy to its end is made once it has all come.
    auto text = std::make_shared<ostrevel::PlainText>(ostrevel::PlainText::arriving(0));
    auto view = std::make_shared<vcl::PlainView>(text);
    view->setComplete(false);
    text->append("first line\r\n");
    CopiedSelection copy(view, {0, 0}, {0, 0}, true);
    int ticks = 0;
    QTimer arrive;
    QObject::connect(&arrive, &QTimer::timeout, [&] {
        if (++ticks < 20) {
            text->append(artLines(20000));
            return;
        }
        text->finish();
        view->setComplete(true);
        arrive.stop();
    });
    arrive.start(0);
    const QString pasted = copy.data(CopiedSelection::Format::text).toString();
    QVERIFY(ticks >= 20);
    QCOMPARE(pasted, view->text({}, endOf(*view)));
    QVERIFY(pasted.startsWith(QStringLiteral("first line\n")));
}

void CopiedSelectionTest::aRequestEndsWhenTheProgramDoes() {
    auto text = std::make_shared<ostrevel::PlainText>(ostrevel::PlainText::arriving(0));
    auto view = std::make_shared<vcl::PlainView>(text);
    view->setComplete(false);
    text->append(artLines(10));
    CopiedSelection copy(view, {0, 0}, {0, 0}, true);
    // Quitting ends every event loop: the request that waits for a document that will never be
    // read whole ends with nothing, and the program goes on ending.
    QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
    QVERIFY(copy.data(CopiedSelection::Format::utf8).isNull());
}

void CopiedSelectionTest::aCopyOutlivesTheDocumentItWasMadeFrom_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("startsWith");
    QTest::newRow("plain") << QByteArray::fromStdString(artLines(200000))
                           << QStringLiteral("0 \u2588\u2588\u2588\u2592\u2592 line\n1 ");
    QByteArray rich("{\\rtf1 ");
    for (int i = 0; i < 50000; ++i)
        rich += "paragraph " + QByteArray::number(i) + " {\\b bold}\\par ";
    rich += "}";
    QTest::newRow("rich") << rich << QStringLiteral("paragraph 0 bold\nparagraph 1 bold\n");
}

void CopiedSelectionTest::aCopyOutlivesTheDocumentItWasMadeFrom() {
    QFETCH(QByteArray, document);
    QFETCH(QString, startsWith);
    vcl::TRichEdit edit(nullptr);
    edit.LoadFromBytes(document.toStdString());
    QTRY_VERIFY(!edit.Reading());
    edit.SelectAll();
    edit.CopyToClipboard();
    // Another document takes its place, and the one before is let go of: the copy still holds it.
    edit.LoadFromBytes("another");
    QTRY_VERIFY(!edit.Reading());
    const QString pasted = QGuiApplication::clipboard()->text();
    QVERIFY2(pasted.startsWith(startsWith), qPrintable(pasted.left(30)));
    QVERIFY(pasted.size() > 1000000);
}

QTEST_MAIN(CopiedSelectionTest)
#include "copiedselection_test.moc"
