/*
 * Checks keyboard and mouse caret logic apart from any widget: moveCaret and extendByWords turn a
 * position in a document into a new Selection, and keyActionFor turns a key event into an action
 * or into nothing. The moves run on two small documents, one plain and one rich, whose expected
 * positions are pairs of line or paragraph and index within it. A Selection also carries desiredX
 * from one vertical move to the next, so a test of several moves must feed each result into the
 * following call.
 */
#include "core/plaintext.h"
#include "vcl/richedit/input/caretmoves.h"
#include "vcl/richedit/input/keyactions.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/richview.h"

#include <QKeyEvent>
#include <QTest>
#include <memory>

using vcl::CaretMove;
using vcl::KeyAction;
using vcl::Selection;
using vcl::TextPosition;

Q_DECLARE_METATYPE(vcl::CaretMove)
Q_DECLARE_METATYPE(vcl::TextPosition)

namespace {

// Three lines: words and blanks, an empty line, and a last line.
std::unique_ptr<vcl::DocumentView> plainDocument() {
    // In the first line "one" starts at 0, "two" at 4 and "three" at 9 after two blanks; the line
    // ends at 14. The expected indexes below rest on these places.
    auto text =
        std::make_shared<ostrevel::PlainText>(std::string_view("one two  three\r\n\r\nlast"));
    auto view = std::make_unique<vcl::PlainView>(std::move(text));
    view->setFormat(vcl::ViewFormat{});
    return view;
}

// Two paragraphs; the first holds a line break, so it has two rows.
std::unique_ptr<vcl::DocumentView> richDocument() {
    std::vector<ostrevel::Paragraph> paragraphs(2);
    // The first row takes indexes 0 to 8 and the line separator is 9, counted as one although it
    // is three bytes in UTF-8, so the second row starts at 10.
    paragraphs[0].runs.push_back({"first row\u2028second", {}});
    paragraphs[1].runs.push_back({"end", {}});
    auto view = std::make_unique<vcl::RichView>();
    view->append(std::move(paragraphs));
    view->setFormat(vcl::ViewFormat{});
    return view;
}

} // namespace

class CaretMovesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void upAndDownKeepTheirColumn();
    void wordDragKeepsTheFirstWord();
    void keys_data();
    void keys();
};

void CaretMovesTest::moves_data() {
    QTest::addColumn<bool>("rich");
    QTest::addColumn<TextPosition>("anchor");
    QTest::addColumn<TextPosition>("caret");
    QTest::addColumn<CaretMove>("move");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<TextPosition>("newAnchor");
    QTest::addColumn<TextPosition>("newCaret");
    using P = TextPosition;
    auto row = [](const char* name, bool rich, P anchor, P caret, CaretMove move, bool extend,
                  P newAnchor, P newCaret) {
        QTest::newRow(name) << rich << anchor << caret << move << extend << newAnchor << newCaret;
    };
    row("right", false, {0, 0}, {0, 0}, CaretMove::right, false, {0, 1}, {0, 1});
    // The two characters of the line break count as one step: from the end at 14 the caret goes
    // straight to the next line.
    row("right past a line end", false, {0, 14}, {0, 14}, CaretMove::right, false, {1, 0}, {1, 0});
    row("right at the document end stays", false, {2, 4}, {2, 4}, CaretMove::right, false, {2, 4},
        {2, 4});
    row("left back over a line end", false, {2, 0}, {2, 0}, CaretMove::left, false, {1, 0}, {1, 0});
    // The caret stands at 2, before its anchor at 5, so this tells the end of the selection from a
    // plain step right, which would give 3.
    row("right collapses a selection to its end", false, {0, 5}, {0, 2}, CaretMove::right, false,
        {0, 5}, {0, 5});
    row("shift right extends", false, {0, 1}, {0, 1}, CaretMove::right, true, {0, 1}, {0, 2});
    // From 4 the move passes "two" and both blanks at 7 and 8, and stops where "three" starts.
    row("word right skips the blanks after", false, {0, 4}, {0, 4}, CaretMove::wordRight, false,
        {0, 9}, {0, 9});
    row("word left from inside a word", false, {0, 11}, {0, 11}, CaretMove::wordLeft, false, {0, 9},
        {0, 9});
    // The blanks alone do not stop the move: it passes 8 and 7 and goes on to the start of "two".
    row("word left over blanks", false, {0, 9}, {0, 9}, CaretMove::wordLeft, false, {0, 4}, {0, 4});
    row("down to a shorter line", false, {0, 6}, {0, 6}, CaretMove::down, false, {1, 0}, {1, 0});
    row("up at the top stays in the row", false, {0, 3}, {0, 3}, CaretMove::up, false, {0, 3},
        {0, 3});
    row("page down stops at the last line", false, {0, 2}, {0, 2}, CaretMove::pageDown, false,
        {2, 2}, {2, 2});
    row("home", false, {0, 7}, {0, 7}, CaretMove::home, false, {0, 0}, {0, 0});
    row("end", false, {0, 2}, {0, 2}, CaretMove::end, false, {0, 14}, {0, 14});
    row("document end, extended", false, {0, 1}, {0, 1}, CaretMove::documentEnd, true, {0, 1},
        {2, 4});
    row("document start", false, {2, 3}, {2, 3}, CaretMove::documentStart, false, {0, 0}, {0, 0});
    row("rich: down goes to the paragraph's second row", true, {0, 0}, {0, 0}, CaretMove::down,
        false, {0, 10}, {0, 10});
    row("rich: down from the last row to the next paragraph", true, {0, 10}, {0, 10},
        CaretMove::down, false, {1, 0}, {1, 0});
    // The row ends at 9, before the separator; the paragraph's own end would be 16.
    row("rich: end goes to the end of the row, not the paragraph", true, {0, 1}, {0, 1},
        CaretMove::end, false, {0, 9}, {0, 9});
    // Home goes to the start of the row at 10, not to the start of the paragraph at 0.
    row("rich: home of the second row", true, {0, 13}, {0, 13}, CaretMove::home, false, {0, 10},
        {0, 10});
    row("rich: word right", true, {0, 0}, {0, 0}, CaretMove::wordRight, false, {0, 6}, {0, 6});
}

void CaretMovesTest::moves() {
    QFETCH(bool, rich);
    QFETCH(TextPosition, anchor);
    QFETCH(TextPosition, caret);
    QFETCH(CaretMove, move);
    QFETCH(bool, extend);
    QFETCH(TextPosition, newAnchor);
    QFETCH(TextPosition, newCaret);
    const auto view = rich ? richDocument() : plainDocument();
    const Selection moved = vcl::moveCaret(*view, {anchor, caret}, move, extend, 10);
    QCOMPARE(moved.caret, newCaret);
    QCOMPARE(moved.anchor, newAnchor);
}

void CaretMovesTest::upAndDownKeepTheirColumn() {
    const auto view = plainDocument();
    Selection s{{0, 6}, {0, 6}};
    s = vcl::moveCaret(*view, s, CaretMove::down, false, 10);
    QCOMPARE(s.caret, (TextPosition{1, 0}));
    // The caret is now at 0 on the empty line, yet desiredX still holds the place of column 6.
    // Started afresh from {1, 0}, this move would end at {2, 0}.
    s = vcl::moveCaret(*view, s, CaretMove::down, false, 10);
    QCOMPARE(s.caret, (TextPosition{2, 4})); // as near column 6 as the line goes
    s = vcl::moveCaret(*view, s, CaretMove::up, false, 10);
    s = vcl::moveCaret(*view, s, CaretMove::up, false, 10);
    QCOMPARE(s.caret, (TextPosition{0, 6}));
    // Any other move forgets the column.
    QCOMPARE(vcl::moveCaret(*view, s, CaretMove::right, false, 10).desiredX, -1);
}

void CaretMovesTest::wordDragKeepsTheFirstWord() {
    const auto view = plainDocument();
    // "two" was double-clicked; the drag goes on to "three" and back before "one".
    const Selection forward = vcl::extendByWords(*view, {0, 4}, {0, 7}, {0, 10});
    QCOMPARE(forward.anchor, (TextPosition{0, 4}));
    QCOMPARE(forward.caret, (TextPosition{0, 14}));
    // Going back, the anchor changes over to the first word's end at 7, so "two" stays selected
    // while the caret takes the start of "one".
    const Selection backward = vcl::extendByWords(*view, {0, 4}, {0, 7}, {0, 1});
    QCOMPARE(backward.anchor, (TextPosition{0, 7}));
    QCOMPARE(backward.caret, (TextPosition{0, 0}));
}

void CaretMovesTest::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("kind"); // -1: the key goes on to the window
    QTest::addColumn<CaretMove>("move");
    QTest::addColumn<bool>("extend");
    using K = KeyAction::Kind;
    // The move and extend columns are compared only for the kind move, so the other rows leave
    // them at their defaults.
    auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers mods, int kind,
                  CaretMove move = CaretMove::left, bool extend = false) {
        QTest::newRow(name) << int(key) << int(mods) << kind << move << extend;
    };
    row("ctrl+c copies", Qt::Key_C, Qt::ControlModifier, int(K::copy));
    row("ctrl+insert copies", Qt::Key_Insert, Qt::ControlModifier, int(K::copy));
    row("ctrl+a selects all", Qt::Key_A, Qt::ControlModifier, int(K::selectAll));
    row("shift+left extends", Qt::Key_Left, Qt::ShiftModifier, int(K::move), CaretMove::left, true);
    row("ctrl+right by words", Qt::Key_Right, Qt::ControlModifier, int(K::move),
        CaretMove::wordRight);
    row("ctrl+up scrolls", Qt::Key_Up, Qt::ControlModifier, int(K::scrollLineUp));
    row("ctrl+end to the document end", Qt::Key_End, Qt::ControlModifier, int(K::move),
        CaretMove::documentEnd);
    // Qt marks keys of the number pad with KeypadModifier, which must not keep Home from being
    // recognised.
    row("keypad home", Qt::Key_Home, Qt::KeypadModifier, int(K::move), CaretMove::home);
    row("typing goes on", Qt::Key_X, Qt::NoModifier, -1);
    row("alt+left goes on", Qt::Key_Left, Qt::AltModifier, -1);
}

void CaretMovesTest::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, kind);
    QFETCH(CaretMove, move);
    QFETCH(bool, extend);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    const std::optional<KeyAction> action = vcl::keyActionFor(event);
    if (kind < 0) {
        QVERIFY(!action);
        return;
    }
    // QVERIFY returns from the test when it fails, so an empty optional is not dereferenced below.
    QVERIFY(action);
    QCOMPARE(int(action->kind), kind);
    if (action->kind == KeyAction::Kind::move) {
        QCOMPARE(action->move, move);
        QCOMPARE(action->extend, extend);
    }
}

QTEST_MAIN(CaretMovesTest)
#include "caretmoves_test.moc"
