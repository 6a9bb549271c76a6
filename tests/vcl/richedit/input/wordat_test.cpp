// Word moves and a double-click take the same run of characters in plain and rich text: a word
// or blanks whole, any other character alone, a character never cut into its units.
#include "core/plaintext.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/richview.h"

#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

// One line of UTF-8 text, as plain text and as a paragraph of rich text.
std::unique_ptr<vcl::DocumentView> viewOf(const QByteArray& line, bool rich) {
    std::unique_ptr<vcl::DocumentView> view;
    if (rich) {
        std::vector<ostrevel::Paragraph> paragraphs(1);
        paragraphs[0].runs.push_back({line.toStdString(), {}});
        auto richView = std::make_unique<vcl::RichView>();
        richView->append(std::move(paragraphs));
        view = std::move(richView);
    } else {
        view = std::make_unique<vcl::PlainView>(std::make_shared<ostrevel::PlainText>(
            std::string_view(line.constData(), static_cast<std::size_t>(line.size())),
            ostrevel::PlainEncoding::utf8));
    }
    view->setFormat(vcl::ViewFormat{});
    return view;
}

} // namespace

class WordAtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordAt_data();
    void wordAt();
};

void WordAtTest::wordAt_data() {
    QTest::addColumn<QByteArray>("line");
    // The text before the character asked about.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("word");
    auto row = [](const char* name, const char* line, const char* before, const char* word) {
        QTest::newRow(name) << QByteArray(line) << QByteArray(before) << QString::fromUtf8(word);
    };
    row("a word", "one two three", "one t", "two");
    row("blanks whole, a tab among them", "a \t b", "a", " \t ");
    row("any other character alone", "a,,b", "a", ",");
    row("digits and the underscore make words", "x r2_d2.", "x r", "r2_d2");
    row("past the end, the last character's", "end", "end", "end");
    row("an empty line", "", "", "");
    row("accented letters", "caf\xC3\xA9 au", "ca", "caf\xC3\xA9");
    row("ideographs", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E!", "\xE6\x97\xA5",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    // Beyond the Basic Multilingual Plane: a letter (U+1D400) and a symbol (U+1F600).
    row("a letter of two units", "x\xF0\x9D\x90\x80y z", "x", "x\xF0\x9D\x90\x80y");
    row("a symbol of two units, alone", "a\xF0\x9F\x98\x80z", "a", "\xF0\x9F\x98\x80");
}

void WordAtTest::wordAt() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, before);
    QFETCH(QString, word);
    for (const bool rich : {false, true}) {
        const auto view = viewOf(line, rich);
        // Plain text counts bytes, rich text UTF-16 units.
        const qint64 index = rich ? QString::fromUtf8(before).size() : before.size();
        const auto [start, end] = view->wordAt({0, index});
        QCOMPARE(view->text({0, start}, {0, end}), word);
    }
}

QTEST_MAIN(WordAtTest)
#include "wordat_test.moc"
