/*
 * Drives the text viewer the way a user does, with keys, mouse, wheel, clipboard and accessibility
 * calls, and checks caret, selection, scroll position and copied data afterwards. A test builds
 * its own viewer, so no document or selection passes between tests, but several write to the one
 * system clipboard and so set its content first or replace it. Tests that depend on focus go
 * through Shown and must see ready() succeed before they send input. Keyboard and mouse cases come
 * from tables whose rows give a start, an action and the expected anchor and caret.
 */
#include "core/cp437.h"
#include "vcl/richedit/trichedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// The macro has to be a string literal, since it is joined to the slash at compile time.
QString fixture(const char* name) {
    return QStringLiteral(OSTREVEL_FIXTURES "/") + QLatin1String(name);
}

// The format under which a copy of plain text also offers the document's own bytes, unconverted,
// beside the Unicode text. Rich text copies do not offer it.
const QString kNativeType = QStringLiteral("text/plain;charset=IBM437");

// A viewer whose copies are kept here instead of going to the clipboard.
class RecordingRichEdit : public TRichEdit {
public:
    using TRichEdit::TRichEdit;
    // Owned here, in the order they were made, so a copy can still be read after the viewer has
    // loaded something else.
    std::vector<std::unique_ptr<QMimeData>> copies;

protected:
    // Takes over the data and does not call the base class, so the system clipboard stays as it
    // was and one test can examine the object it was handed.
    void PutOnClipboard(std::unique_ptr<QMimeData> mimeData) override {
        copies.push_back(std::move(mimeData));
    }
};

// A keystroke of a table row.
struct Key {
    Qt::Key key;
    // The default lets a table row write a bare key as {Qt::Key_Right}.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    // With Qt::NoButton the type alone decides. Giving a button requires a mouse event type,
    // because the filter then casts the event to QMouseEvent to read its button.
    EventCounter(QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
        : type_(type), button_(button) {}
    int count = 0;

protected:
    // The type is tested first, and the cast is reached only when a button was asked for, so a
    // counter for context menu events never treats one as a mouse event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_ &&
            (button_ == Qt::NoButton || static_cast<QMouseEvent*>(event)->button() == button_))
            ++count;
        // False lets the event go on to its object, so counting does not change what the viewer
        // does with it.
        return false;
    }

private:
    QEvent::Type type_;
    Qt::MouseButton button_;
};

// A viewer shown and focused, holding text.
struct Shown {
    TRichEdit edit;
    // Sizes the viewer before loading and showing it, then asks for activation and focus. The
    // window system may grant activation later, which is why the constructor does not check it.
    explicit Shown(const std::string& text, QSize size = QSize(400, 200)) {
        edit.resize(size);
        edit.LoadFromBytes(text);
        edit.show();
        QApplication::setActiveWindow(&edit);
        edit.setFocus();
    }
    // Waits until the window is active and then confirms the focus. Call it inside QVERIFY before
    // sending keys: it returns false if the wait runs out.
    bool ready() { return QTest::qWaitForWindowActive(&edit) && edit.hasFocus(); }
};

} // namespace

// QTest keeps table cells in QVariants, so a type used as a column must be known to the meta-type
// system.
Q_DECLARE_METATYPE(QList<Key>)
Q_DECLARE_METATYPE(TextPosition)

class RichEditInteractionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyPutsGlyphsAndBytesOnTheClipboard();
    void copyKeepsTabsAndBlanksOutByteZero();
    void copyWithNothingSelectedKeepsTheClipboard();
    void copyGoesThroughTheClipboardSeam();
    // QTest runs the slot with the _data suffix first to fill the table, then runs the slot of the
    // same name once for each row. The two names must stay in step.
    void copyOutlivesTheFileAndTheDocument_data();
    void copyOutlivesTheFileAndTheDocument();
    void copyKeysCopy_data();
    void copyKeysCopy();
    void keys_data();
    void keys();
    void pageKeysMoveByTheRowsInView();
    void downGoesThroughTheRowsOfARichParagraph();
    void typingChangesNothing();
    void mouse_data();
    void mouse();
    void dragPastTheEdgeScrolls();
    void wheelScrollsByLines();
    void selectionIsDrawnOnlyWhileFocused();
    void scrollBarsShowOnlyWhileNeeded();
    void rightButtonAndMenuKeyAreLeftToTheOwner();
    void accessibleTextCaretAndSelection();
};

// Loads a file of code page 437 art and compares the copy with the file in two ways: as Unicode
// text with converted glyphs, and as the untouched bytes.
void RichEditInteractionTest::copyPutsGlyphsAndBytesOnTheClipboard() {
    Shown shown("");
    QFile file(fixture("art/blocks.nfo"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    shown.edit.LoadFromFile(QFile::encodeName(file.fileName()) + ' ');
    QVERIFY(shown.ready());
    shown.edit.SelectAll();
    shown.edit.CopyToClipboard();

    // The expected text is built from the file itself: carriage returns are dropped, line feeds
    // stay as line breaks, and the other bytes go through the code page table. A CR LF pair thus
    // becomes one line break in the text, while the byte format below still has both.
    QString expected;
    for (const char byte : bytes) {
        if (byte == '\r')
            continue;
        expected += byte == '\n' ? QChar(u'\n')
                                 : QChar(static_cast<char16_t>(
                                       ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(byte))));
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), expected);
    QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("text/plain"))), expected);
    QCOMPARE(data->data(kNativeType), bytes);
    // Selection, caret and focus stay.
    QVERIFY(shown.edit.HasSelection());
    QCOMPARE(shown.edit.SelectionStart(), (TextPosition{0, 0}));
    // Selecting all leaves the caret at the far end of the selection, here the start of the line
    // with index 8.
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{8, 0}));
    QVERIFY(shown.edit.hasFocus());
}

void RichEditInteractionTest::copyKeepsTabsAndBlanksOutByteZero() {
    TRichEdit edit;
    // The length is given because the string holds a zero byte; without it the string would end
    // after "a\tb". The nine bytes are a, tab, b, zero, c, CR, LF, d and one.
    edit.LoadFromBytes(std::string("a\tb\0c\r\nd\x01", 9));
    edit.SelectAll();
    edit.CopyToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // In the text byte zero becomes a blank and byte one its code page glyph, while the tab stays
    // a tab. The byte format returns all nine bytes, zero included.
    QCOMPARE(data->text(), QStringLiteral(u"a\tb c\nd☺"));
    QCOMPARE(data->data(kNativeType), QByteArray("a\tb\0c\r\nd\x01", 9));
}

// A selection whose ends are equal is empty. Copying it must not clear or replace what another
// program put on the clipboard, nor move the caret.
void RichEditInteractionTest::copyWithNothingSelectedKeepsTheClipboard() {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    TRichEdit edit;
    edit.LoadFromBytes("text");
    edit.SetSelection({0, 2}, {0, 2});
    edit.CopyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(edit.CaretPosition(), (TextPosition{0, 2}));
}

void RichEditInteractionTest::copyGoesThroughTheClipboardSeam() {
    RecordingRichEdit edit;
    edit.LoadFromBytes("\xC9\xCD\xBB\r\n\xC8\xCD\xBC");
    edit.CopyToClipboard();
    QCOMPARE(edit.copies.size(), std::size_t{0}); // nothing selected: nothing offered
    // The end is exclusive: from index 1 of the first line up to, but without, index 2 of the
    // second. That leaves CD BB, the line break, then C8 CD, so both outer corners on the left top
    // and right bottom stay out.
    edit.SetSelection({0, 1}, {1, 2});
    edit.CopyToClipboard();
    QCOMPARE(edit.copies.size(), std::size_t{1});
    QCOMPARE(edit.copies[0]->text(), QStringLiteral(u"═╗\n╚═"));
    QCOMPARE(edit.copies[0]->data(kNativeType), QByteArray("\xCD\xBB\r\n\xC8\xCD"));
    // The order counts as well as the content: plain text comes first, the byte format second.
    QCOMPARE(edit.copies[0]->formats(), (QStringList{QStringLiteral("text/plain"), kNativeType}));
}

// The rich row expects no byte format, since its source is markup and not the characters that were
// selected.
void RichEditInteractionTest::copyOutlivesTheFileAndTheDocument_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offersBytes");
    QTest::newRow("plain") << QByteArray("\xC9\xCD\r\nold") << QStringLiteral(u"╔═\nold") << true;
    QTest::newRow("rich") << QByteArray("{\\rtf1 {\\b caf\\'e9}\\par old}")
                          << QStringLiteral(u"café\nold") << false;
}

void RichEditInteractionTest::copyOutlivesTheFileAndTheDocument() {
    // The copy is made into text only when a program asks; by then the file has changed and
    // the viewer has read it again, and the paste still gives what was selected.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, offersBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changing"));
    // Replaces the file's whole content. The QFile is local, so it is closed and flushed when the
    // lambda returns and the viewer then reads complete content.
    auto write = [&](const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    write(bytes);
    RecordingRichEdit edit;
    edit.LoadFromFile(QFile::encodeName(path) + ' ');
    edit.SelectAll();
    edit.CopyToClipboard();
    write("new text");
    edit.LoadFromFile(QFile::encodeName(path) + ' ');
    // Makes sure the reload took effect; otherwise the old text in the copy would prove nothing.
    QCOMPARE(edit.LineText(0), QStringLiteral("new text"));
    QCOMPARE(edit.copies.size(), std::size_t{1});
    const QMimeData& copy = *edit.copies[0];
    // The first request for the data comes here, after the reload, so the copy must have kept hold
    // of the old content by itself.
    QCOMPARE(copy.text(), text);
    // A second format asked for later agrees with the first.
    QCOMPARE(QString::fromUtf8(copy.data(QStringLiteral("text/plain"))), text);
    QCOMPARE(copy.hasFormat(kNativeType), offersBytes);
    if (offersBytes)
        QCOMPARE(copy.data(kNativeType), bytes);
}

void RichEditInteractionTest::copyKeysCopy_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
}

void RichEditInteractionTest::copyKeysCopy() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // A known text goes in first, so a key that copies nothing fails here instead of passing on
    // what an earlier row left behind.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Shown shown("one two");
    QVERIFY(shown.ready());
    shown.edit.SetSelection({0, 4}, {0, 7});
    QTest::keyClick(&shown.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
}

// The anchor is the end of the selection that stays put and the caret the end that moves; equal
// values mean no selection is left. An index equal to a line's length is the place after its last
// character, such as 6 in "abcdef".
void RichEditInteractionTest::keys_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextPosition>("start");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<TextPosition>("anchor");
    QTest::addColumn<TextPosition>("caret");
    const QByteArray lines("abcdef\r\nab\r\nabcdef");
    const auto shift = Qt::ShiftModifier;
    const auto control = Qt::ControlModifier;
    QTest::newRow("right") << lines << TextPosition{0, 0} << QList<Key>{{Qt::Key_Right}}
                           << TextPosition{0, 1} << TextPosition{0, 1};
    QTest::newRow("right at line end goes to the next line")
        << lines << TextPosition{0, 6} << QList<Key>{{Qt::Key_Right}} << TextPosition{1, 0}
        << TextPosition{1, 0};
    QTest::newRow("left at line start goes to the line before")
        << lines << TextPosition{1, 0} << QList<Key>{{Qt::Key_Left}} << TextPosition{0, 6}
        << TextPosition{0, 6};
    QTest::newRow("shift+right selects")
        << lines << TextPosition{0, 1} << QList<Key>{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}
        << TextPosition{0, 1} << TextPosition{0, 3};
    // Two shifted steps select 1 to 3. A plain Left then goes to 1, the start of the selection,
    // and not to 2, one step before the caret.
    QTest::newRow("left collapses a selection to its start")
        << lines << TextPosition{0, 1}
        << QList<Key>{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left}}
        << TextPosition{0, 1} << TextPosition{0, 1};
    // The line between has two characters, so the caret stands at index 2 there. The second Down
    // still reaches index 4, so the wanted column has to outlive the stop on the short line.
    QTest::newRow("down keeps the column over a short line")
        << lines << TextPosition{0, 4} << QList<Key>{{Qt::Key_Down}, {Qt::Key_Down}}
        << TextPosition{2, 4} << TextPosition{2, 4};
    QTest::newRow("down on a short line stops at its end")
        << lines << TextPosition{0, 4} << QList<Key>{{Qt::Key_Down}} << TextPosition{1, 2}
        << TextPosition{1, 2};
    // The caret ends before the anchor, and at index 2 because the line above is shorter than
    // column 3.
    QTest::newRow("shift+up selects back")
        << lines << TextPosition{2, 3} << QList<Key>{{Qt::Key_Up, shift}} << TextPosition{2, 3}
        << TextPosition{1, 2};
    QTest::newRow("home and end") << lines << TextPosition{2, 3} << QList<Key>{{Qt::Key_Home}}
                                  << TextPosition{2, 0} << TextPosition{2, 0};
    QTest::newRow("shift+end") << lines << TextPosition{0, 2} << QList<Key>{{Qt::Key_End, shift}}
                               << TextPosition{0, 2} << TextPosition{0, 6};
    QTest::newRow("ctrl+end") << lines << TextPosition{0, 2} << QList<Key>{{Qt::Key_End, control}}
                              << TextPosition{2, 6} << TextPosition{2, 6};
    QTest::newRow("ctrl+shift+home")
        << lines << TextPosition{2, 2} << QList<Key>{{Qt::Key_Home, control | shift}}
        << TextPosition{2, 2} << TextPosition{0, 0};
    // The words start at 0, 4 and 9, so two steps go 0, 4, 9. The double blank before the last
    // word is crossed in one step.
    QTest::newRow("ctrl+right goes word by word")
        << QByteArray("one two  three") << TextPosition{0, 0}
        << QList<Key>{{Qt::Key_Right, control}, {Qt::Key_Right, control}} << TextPosition{0, 9}
        << TextPosition{0, 9};
    // Starts at the end of the text, index 14: the first step reaches 9, the start of "three", and
    // the second reaches 4.
    QTest::newRow("ctrl+left goes back to a word's start")
        << QByteArray("one two  three") << TextPosition{0, 14}
        << QList<Key>{{Qt::Key_Left, control}, {Qt::Key_Left, control}} << TextPosition{0, 4}
        << TextPosition{0, 4};
    QTest::newRow("ctrl+a selects all")
        << lines << TextPosition{1, 1} << QList<Key>{{Qt::Key_A, control}} << TextPosition{0, 0}
        << TextPosition{2, 6};
    // The tab is drawn wider than one cell but takes one step: after a at 1, after the tab at 2.
    QTest::newRow("a tab is one character")
        << QByteArray("a\tb") << TextPosition{0, 0} << QList<Key>{{Qt::Key_Right}, {Qt::Key_Right}}
        << TextPosition{0, 2} << TextPosition{0, 2};
}

void RichEditInteractionTest::keys() {
    QFETCH(QByteArray, text);
    QFETCH(TextPosition, start);
    QFETCH(QList<Key>, keys);
    QFETCH(TextPosition, anchor);
    QFETCH(TextPosition, caret);
    Shown shown(text.toStdString());
    QVERIFY(shown.ready());
    shown.edit.SetSelection(start, start);
    for (const Key& k : keys)
        QTest::keyClick(&shown.edit, k.key, k.modifiers);
    QCOMPARE(shown.edit.SelectionStart(), std::min(anchor, caret));
    QCOMPARE(shown.edit.SelectionEnd(), std::max(anchor, caret));
    QCOMPARE(shown.edit.CaretPosition(), caret);
}

void RichEditInteractionTest::pageKeysMoveByTheRowsInView() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    Shown shown(text);
    QVERIFY(shown.ready());
    // Whole rows in view: the viewport's height is in logical pixels and the cell's in device
    // pixels, so the height is scaled first. The integer division leaves out a row that is partly
    // cut off.
    const int rows = qFloor(shown.edit.viewport()->height() * shown.edit.DevicePixelRatio()) /
                     shown.edit.CellSize().height();
    QTest::keyClick(&shown.edit, Qt::Key_PageDown);
    QCOMPARE(shown.edit.CaretPosition().line, rows);
    QCOMPARE(shown.edit.verticalScrollBar()->value(), rows);
    QTest::keyClick(&shown.edit, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(shown.edit.SelectionStart(), (TextPosition{rows, 0}));
    QCOMPARE(shown.edit.CaretPosition().line, 2 * rows);
    QTest::keyClick(&shown.edit, Qt::Key_PageUp);
    QTest::keyClick(&shown.edit, Qt::Key_PageUp);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 0}));
    QCOMPARE(shown.edit.verticalScrollBar()->value(), 0);
}

// One paragraph is one line in positions even when a line break inside gives it two rows. In
// "ab\ncd" the break has index 2, so the second row runs from index 3 to 5.
void RichEditInteractionTest::downGoesThroughTheRowsOfARichParagraph() {
    Shown shown("{\\rtf1 ab\\line cd\\par ef}");
    QVERIFY(shown.ready());
    QVERIFY(shown.edit.IsRichText());
    QCOMPARE(shown.edit.LineText(0), QStringLiteral("ab\ncd"));
    shown.edit.SetSelection({0, 1}, {0, 1});
    QTest::keyClick(&shown.edit, Qt::Key_Down);
    // Column 1 of the first row becomes column 1 of the second, index 3 + 1 = 4, in the same
    // paragraph. The next Down enters the next paragraph.
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 4}));
    QTest::keyClick(&shown.edit, Qt::Key_Down);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{1, 1}));
    QTest::keyClick(&shown.edit, Qt::Key_Up, Qt::ShiftModifier);
    // Shift+Up returned the caret to index 4 of the first paragraph with the anchor after e, so
    // the selection spans the paragraph break.
    QCOMPARE(shown.edit.SelectedText(), QStringLiteral("d\ne"));
    // Home and End keep to the caret's row.
    QTest::keyClick(&shown.edit, Qt::Key_Home);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 3}));
    QTest::keyClick(&shown.edit, Qt::Key_End);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 5}));
    QTest::keyClick(&shown.edit, Qt::Key_Up);
    QTest::keyClick(&shown.edit, Qt::Key_End);
    // End stops before the break at index 2; index 3 would already be the start of the second row.
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 2}));
}

// The whole text is selected first because in an editable field any of these keys would replace or
// remove it. The selection must survive them too.
void RichEditInteractionTest::typingChangesNothing() {
    Shown shown("text");
    QVERIFY(shown.ready());
    shown.edit.SetSelection({0, 0}, {0, 4});
    QTest::keyClicks(&shown.edit, QStringLiteral("xy"));
    QTest::keyClick(&shown.edit, Qt::Key_Backspace);
    QTest::keyClick(&shown.edit, Qt::Key_Delete);
    QTest::keyClick(&shown.edit, Qt::Key_Return);
    QCOMPARE(shown.edit.LineText(0), QStringLiteral("text"));
    QCOMPARE(shown.edit.LineCount(), 1);
    QCOMPARE(shown.edit.SelectedText(), QStringLiteral("text"));
}

// The positions from and to are where the mouse goes; anchor and caret are the result. Rows for a
// single click or double-click leave from at its default, as those gestures do not use it.
void RichEditInteractionTest::mouse_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<TextPosition>("from");
    QTest::addColumn<TextPosition>("to");
    QTest::addColumn<TextPosition>("anchor");
    QTest::addColumn<TextPosition>("caret");
    const QByteArray lines("one two three\r\nfour five\r\nsix");
    QTest::newRow("click places the caret")
        << lines << QStringLiteral("click") << TextPosition{} << TextPosition{1, 3}
        << TextPosition{1, 3} << TextPosition{1, 3};
    QTest::newRow("shift+click extends")
        << lines << QStringLiteral("shift-click") << TextPosition{0, 4} << TextPosition{1, 4}
        << TextPosition{0, 4} << TextPosition{1, 4};
    QTest::newRow("drag selects") << lines << QStringLiteral("drag") << TextPosition{0, 1}
                                  << TextPosition{2, 2} << TextPosition{0, 1} << TextPosition{2, 2};
    QTest::newRow("double-click selects a word")
        << lines << QStringLiteral("double") << TextPosition{} << TextPosition{0, 5}
        << TextPosition{0, 4} << TextPosition{0, 7};
    // The drag ends inside "four", yet the whole word is taken: the selection runs from 4, the
    // start of "two", to 4 on the next line, the end of "four".
    QTest::newRow("double-click and drag extends by words")
        << lines << QStringLiteral("double-drag") << TextPosition{0, 5} << TextPosition{1, 1}
        << TextPosition{0, 4} << TextPosition{1, 4};
    // Going backwards, the anchor moves to the far end of the first word: "five" spans 5 to 9, so
    // the anchor is 9, and the caret goes to 8, the start of "three".
    QTest::newRow("double-click and drag back keeps the first word")
        << lines << QStringLiteral("double-drag") << TextPosition{1, 6} << TextPosition{0, 9}
        << TextPosition{1, 9} << TextPosition{0, 8};
    QTest::newRow("click past the line end goes to its end")
        << lines << QStringLiteral("click") << TextPosition{} << TextPosition{2, 40}
        << TextPosition{2, 3} << TextPosition{2, 3};
    // Here the 7 is a column, not an index. The tab starts at column 1, and column 7 lies past its
    // middle, so the caret goes to index 2, after the tab.
    QTest::newRow("click on the right half of a tab goes after it")
        << QByteArray("a\tb") << QStringLiteral("click") << TextPosition{} << TextPosition{0, 7}
        << TextPosition{0, 2} << TextPosition{0, 2};
}

void RichEditInteractionTest::mouse() {
    QFETCH(QByteArray, text);
    QFETCH(QString, gesture);
    QFETCH(TextPosition, from);
    QFETCH(TextPosition, to);
    QFETCH(TextPosition, anchor);
    QFETCH(TextPosition, caret);
    Shown shown(text.toStdString());
    QVERIFY(shown.ready());
    QWidget* viewport = shown.edit.viewport();
    // A position past a line's end (or inside a tab) is reached by its column's point.
    auto point = [&](TextPosition p) {
        const QSize cell = shown.edit.CellSize();
        const qreal ratio = shown.edit.DevicePixelRatio();
        QPoint at = shown.edit.PointAt({p.line, 0});
        at.rx() += qRound(p.index * cell.width() / ratio);
        return at;
    };
    if (gesture == QStringLiteral("click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point(to));
    } else if (gesture == QStringLiteral("shift-click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point(from));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, point(to));
    } else if (gesture == QStringLiteral("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, point(from));
        QTest::mouseMove(viewport, point(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point(to));
    } else if (gesture == QStringLiteral("double")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point(to));
    } else if (gesture == QStringLiteral("double-drag")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point(from));
        // Built by hand so that the left button counts as held during the move. The button that
        // caused the event is none, as for any mouse move.
        QMouseEvent move(QEvent::MouseMove, point(to), viewport->mapToGlobal(point(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point(to));
    }
    QCOMPARE(shown.edit.SelectionStart(), std::min(anchor, caret));
    QCOMPARE(shown.edit.SelectionEnd(), std::max(anchor, caret));
    QCOMPARE(shown.edit.CaretPosition(), caret);
}

void RichEditInteractionTest::dragPastTheEdgeScrolls() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    Shown shown(text);
    QVERIFY(shown.ready());
    QWidget* viewport = shown.edit.viewport();
    // Near the top left corner, so the anchor is the very start of the text.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(1, 5));
    // Qt's test mouse moves carry no buttons; send one that does.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, viewport->height() + 30),
                     viewport->mapToGlobal(QPointF(5, viewport->height() + 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // A single move is sent, 30 pixels below the viewport, and the retrying check keeps the event
    // loop running until the view has scrolled at least three lines.
    QTRY_VERIFY(shown.edit.verticalScrollBar()->value() >= 3);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 1));
    QVERIFY(shown.edit.HasSelection());
    QCOMPARE(shown.edit.SelectionStart(), (TextPosition{0, 0}));
    QVERIFY(shown.edit.CaretPosition().line > 10);
}

void RichEditInteractionTest::wheelScrollsByLines() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line\r\n";
    Shown shown(text);
    QVERIFY(shown.ready());
    QWidget* viewport = shown.edit.viewport();
    // An angle of -120 is one notch of a common wheel, turned towards the user. The pixel delta is
    // left empty, so the distance has to come from the angle and the system's lines per notch.
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QCOMPARE(shown.edit.verticalScrollBar()->value(), QApplication::wheelScrollLines());
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 0}));
}

void RichEditInteractionTest::selectionIsDrawnOnlyWhileFocused() {
    Shown shown("\xDB\xDB\xDB selected");
    QVERIFY(shown.ready());
    shown.edit.SelectAll();
    const QColor highlight = shown.edit.palette().color(QPalette::Active, QPalette::Highlight);
    // Looks at one pixel of the cell with index 4, the s after three blocks and a blank. The pixel
    // is near the top of the cell, above the small letter, so it shows the background. Image and
    // cell size are both taken at ratio 1 so that they agree.
    auto highlighted = [&] {
        const QImage image = shown.edit.RenderImage(1);
        const QSize cell = shown.edit.CellSizeAt(1);
        return image.pixelColor(cell.width() * 4 + cell.width() / 2, 1) == highlight;
    };
    QVERIFY(highlighted());
    shown.edit.clearFocus();
    QVERIFY(!highlighted());
    QVERIFY(shown.edit.HasSelection());
    shown.edit.setFocus();
    QVERIFY(highlighted());
}

void RichEditInteractionTest::scrollBarsShowOnlyWhileNeeded() {
    Shown shown("short", QSize(300, 200));
    QVERIFY(shown.ready());
    // The bars may change only after a pass of the event loop, so the first check after a change
    // retries and the one for the other bar follows it.
    QTRY_VERIFY(!shown.edit.verticalScrollBar()->isVisible());
    QVERIFY(!shown.edit.horizontalScrollBar()->isVisible());
    std::string tall;
    for (int i = 0; i < 100; ++i)
        tall += "x\r\n";
    shown.edit.LoadFromBytes(tall);
    // A hundred short lines need the vertical bar, and the width it takes must not bring up the
    // horizontal one. The single line of 500 letters below is the same case turned round.
    QTRY_VERIFY(shown.edit.verticalScrollBar()->isVisible());
    QVERIFY(!shown.edit.horizontalScrollBar()->isVisible());
    shown.edit.LoadFromBytes(std::string(500, 'w'));
    QTRY_VERIFY(shown.edit.horizontalScrollBar()->isVisible());
    QVERIFY(!shown.edit.verticalScrollBar()->isVisible());
}

void RichEditInteractionTest::rightButtonAndMenuKeyAreLeftToTheOwner() {
    Shown shown("text");
    QVERIFY(shown.ready());
    // Both filters only watch. The release is counted on the viewer itself although the click goes
    // to its viewport, so it has to get through to where an owner would listen.
    EventCounter releases(QEvent::MouseButtonRelease, Qt::RightButton);
    EventCounter menus(QEvent::ContextMenu);
    shown.edit.installEventFilter(&releases);
    shown.edit.installEventFilter(&menus);
    // The same counter sits on the viewer and its viewport, so a context menu event reaching
    // either would make the count more than zero.
    shown.edit.viewport()->installEventFilter(&menus);
    QTest::mouseClick(shown.edit.viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(releases.count, 1);
    QTest::keyClick(&shown.edit, Qt::Key_Menu);
    QTest::keyClick(&shown.edit, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(menus.count, 0);
    QCOMPARE(shown.edit.contextMenuPolicy(), Qt::PreventContextMenu);
}

void RichEditInteractionTest::accessibleTextCaretAndSelection() {
    Shown shown("ab\r\ncd");
    QVERIFY(shown.ready());
    // Qt owns the returned interface, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&shown.edit);
    QVERIFY(accessible);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QVERIFY(accessible->state().readOnly);
    QCOMPARE(text->characterCount(), 6);
    QCOMPARE(text->text(0, 6), QStringLiteral("ab\r\ncd"));
    shown.edit.SetSelection({0, 1}, {1, 1});
    QCOMPARE(text->cursorPosition(), 5);
    QCOMPARE(text->selectionCount(), 1);
    // Neither value is a valid offset, so a call that leaves them unset fails the checks.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 5);
    // The way back: offsets 4 to 6 must select the second line in the viewer, and setting the
    // cursor afterwards must drop that selection.
    text->setSelection(0, 4, 6);
    QCOMPARE(shown.edit.SelectedText(), QStringLiteral("cd"));
    text->setCursorPosition(2);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 2}));
    QVERIFY(!shown.edit.HasSelection());
    QVERIFY(!text->characterRect(4).isEmpty());
}

// Supplies main with a QApplication. The generated moc file is included below because the test
// class is declared in this source file and not in a header.
QTEST_MAIN(RichEditInteractionTest)
#include "richedit_interaction_test.moc"
