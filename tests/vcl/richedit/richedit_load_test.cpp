/*
 * Exercises loading in TRichEdit: how bytes become lines, how content is told to be rich or plain,
 * which glyphs and columns show, how opening fails, and how a length limit cuts. Every test builds
 * its own control or view, so nothing passes from one test to the next. A load of a large file
 * returns with only its first part read. Such tests check that state before anything turns the
 * event loop, then wait in a QTRY macro, which turns it, until the rest has come. For rich text
 * the finished result is then compared with a second control that got the same bytes through
 * LoadFromBytes.
 */
#include "core/cp437.h"
#include "vcl/failures/consts.h"
#include "vcl/failures/exception.h"
#include "vcl/richedit/rich/richview.h"
#include "vcl/richedit/trichedit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <new>
#include <sys/stat.h>

using vcl::TRichEdit;

namespace {

// The macro is joined to the slash as adjacent string literals, so it has to be defined as a
// quoted literal, not as a variable.
QString fixture(const char* name) {
    return QStringLiteral(OSTREVEL_FIXTURES "/") + QLatin1String(name);
}

// Writes a file in the folder; its path's bytes.
QByteArray writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    // A failed open or a short write gives an empty path. On success the file is closed by its
    // destructor before the caller can use the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return QFile::encodeName(path);
}

// A plain file well past what a load reads before the first frame: numbered lines of art.
QByteArray writeLargeFile(const QTemporaryDir& dir, int lines) {
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("large.nfo")));
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Byte 0xDB is the full block in code page 437. The clipboard test relies on that when it
    // expects E2 96 88, the block's UTF-8 form, in its place.
    const QByteArray art(60, '\xDB');
    // Each line is 8 digits, 60 blocks and CR LF, 70 bytes in all, so 400000 lines make 28,000,000
    // bytes. The last line ends in CR LF too, which leaves an empty line after it: the finished
    // line count is one more than the count passed in.
    for (int i = 0; i < lines; ++i)
        file.write(QByteArray::number(i).rightJustified(8, '0') + art + "\r\n");
    return path;
}

constexpr int kLargeFileLines = 400000; // 28 MB

// A rich file well past what a load reads before the first frame: numbered paragraphs in
// changing formats, with pictures between them.
QByteArray writeLargeRichFile(const QTemporaryDir& dir, int paragraphs) {
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("large.rtf")));
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
               "{\\colortbl;\\red255\\green0\\blue0;}\\uc1\n");
    for (int i = 0; i < paragraphs; ++i) {
        // The six bytes after \bin6 are raw picture data: an opening and a closing brace, a
        // backslash, an apostrophe, an x and a closing brace. A reader that took them for markup
        // would lose count of its groups, and the formats of all later paragraphs would go wrong.
        // Only the brace after them ends the picture's group.
        file.write(QByteArray::number(i).rightJustified(8, '0') +
                   " {\\b caf\\'e9} {\\f1\\cf1 "
                   "\\u8364?} {\\*\\blip\\bin6 {}\\'x}} {\\fs40\\i tail}\\par\n");
    }
    file.write("}");
    return path;
}

constexpr int kLargeRichParagraphs = 100000; // 9 MB

QStringList linesOf(const TRichEdit& edit) {
    QStringList lines;
    // Takes the lines present at the moment of the call, so on a large file it gives the whole
    // document only once the reading is over.
    for (qint64 i = 0; i < edit.LineCount(); ++i)
        lines.append(edit.LineText(i));
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name without the ending, which then runs once per
// row and takes its values with QFETCH. Column names and types must match between the two.
class RichEditLoadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineEnds_data();
    void lineEnds();
    void emptyFileLeavesTheViewerEmpty();
    void artShowsCodePage437Glyphs();
    void byteZeroShowsAsBlankAndTheTextGoesOn();
    void openErrors_data();
    void openErrors();
    void pathWithBytesThatAreNotUtf8Opens();
    void finalBlankIsLeftOutOfTheOpenedPath();
    void contentDecidesRichOrPlain_data();
    void contentDecidesRichOrPlain();
    void plainTextSettingSkipsRichText();
    void loadReplacesContentAndResetsCaretAndView();
    void fontSizeAppliesAtOnceWithoutReload();
    void richRunWithItsOwnSizeKeepsIt();
    void horizontalRangeCountsTabColumns();
    void tabsAdvanceOnTheLineThatHoldsThem();
    void columnsAgreeWithTheLineIndexForAnyLineEnds();
    void richRunsKeepTheirFormatsPastWideCharacters();
    void richRunsAfterBytesThatAreNotUtf8KeepTheirPlace();
    void largeFileShowsBeforeItIsReadWhole();
    void documentEndAndSelectAllGoOnAsTheRestIsRead();
    void copyOfAllWhileReadingHoldsTheWholeDocument();
    void anotherLoadStopsTheReadingOfTheLast();
    void clearEmptiesTheViewer();
    void placeholderLinesFromTheLayout();
    void linesSetShowAsTheyAre_data();
    void linesSetShowAsTheyAre();
    void settingsFromTheLayout();
    void maxLengthKeepsThatManyBytes();
    void maxLengthMeansTheSameOnEveryPath_data();
    void maxLengthMeansTheSameOnEveryPath();
    void largeRichFileShowsBeforeItIsReadWholeAndEndsAsIfReadWhole();
    void oneEndlessParagraphShowsBeforeItEndsAndEndsAsIfReadWhole();
};

void RichEditLoadTest::lineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc") << abc;
    QTest::newRow("LF only") << QByteArray("a\nb\nc") << abc;
    QTest::newRow("CR only") << QByteArray("a\rb\rc") << abc;
    // The first CR is not followed by LF and ends the line "a" by itself; the second joins the LF
    // into one line end. The empty line between them is what tells this from treating CR CR LF as
    // a single end.
    QTest::newRow("CR CR LF: a lone CR, then CR LF")
        << QByteArray("a\r\r\nb")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // A line end at the very end of the bytes still opens a line, so "a" and CR make two lines,
    // the second empty.
    QTest::newRow("final CR ends a line")
        << QByteArray("a\r") << QStringList{QStringLiteral("a"), QString()};
    // Only CR followed by LF is a pair. In the reverse order each byte ends a line, which leaves
    // an empty one between them.
    QTest::newRow("LF CR is two line ends")
        << QByteArray("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
}

void RichEditLoadTest::lineEnds() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    TRichEdit edit;
    edit.LoadFromBytes(bytes.toStdString());
    QVERIFY(!edit.IsRichText());
    QCOMPARE(linesOf(edit), lines);
}

void RichEditLoadTest::emptyFileLeavesTheViewerEmpty() {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("empty.nfo")));
    QFile file(QString::fromLocal8Bit(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TRichEdit edit;
    // LoadFromFile expects one blank after the path and opens the name without it, so the tests
    // add one to the paths they load.
    edit.LoadFromFile(path + ' ');
    QCOMPARE(edit.CharacterCount(), 0);
    // An empty document still counts one line, an empty one, for the caret to stand on, while
    // Lines() gives an empty list. Code that counts lines must not take the two for the same
    // number.
    QCOMPARE(edit.LineCount(), 1);
    QCOMPARE(edit.LineText(0), QString());
    QVERIFY(edit.Lines().isEmpty());
}

void RichEditLoadTest::artShowsCodePage437Glyphs() {
    TRichEdit edit;
    edit.LoadFromFile(QFile::encodeName(fixture("art/blocks.nfo")) + ' ');
    QVERIFY(!edit.IsRichText());
    QCOMPARE(edit.LineCount(), 9); // eight rows of art and the empty line after the last CR LF
    QCOMPARE(edit.LineText(0), QStringLiteral(u"╔══════╗"));
    QCOMPARE(edit.LineText(1), QStringLiteral(u"║██▄▀▌▐║"));
    QCOMPARE(edit.LineText(4), QStringLiteral(u"║░▒║▓▓█║"));
    QCOMPARE(edit.LineText(5), QStringLiteral(u"╚══╩═══╝"));
}

void RichEditLoadTest::byteZeroShowsAsBlankAndTheTextGoesOn() {
    TRichEdit edit;
    // The length is given because a std::string made from the bare literal would stop at the zero
    // byte, after "ab".
    edit.LoadFromBytes(std::string("ab\0cd\r\nef", 9));
    QCOMPARE(edit.LineCount(), 2);
    QCOMPARE(edit.LineText(0), QStringLiteral("ab cd"));
    QCOMPARE(edit.LineText(1), QStringLiteral("ef"));
    // CR and LF count as a character each: five characters in the first line, two for its end and
    // two in the second line make 9.
    QCOMPARE(edit.CharacterCount(), 9);
}

void RichEditLoadTest::openErrors_data() {
    // The rows carry only a kind, since the paths depend on a temporary folder that each run of
    // the test makes for itself.
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("empty path") << QStringLiteral("empty");
}

void RichEditLoadTest::openErrors() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QByteArray path;
    if (kind == QStringLiteral("missing")) {
        path = QFile::encodeName(dir.filePath(QStringLiteral("no such file.nfo")));
    } else if (kind == QStringLiteral("directory")) {
        path = QFile::encodeName(dir.path());
    } else if (kind == QStringLiteral("fifo")) {
        path = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
        // An ordinary blocking open of a FIFO for reading waits until someone opens it for
        // writing. Nobody does here, so a load that merely tried to open it would hang; it has to
        // report an error like the other kinds.
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
    }
    // The document path as built: each argument followed by one blank.
    const QByteArray documentPath = path.isEmpty() ? QByteArray() : path + ' ';
    TRichEdit edit;
    edit.LoadFromBytes("before");
    try {
        edit.LoadFromFile(documentPath);
        QFAIL("no open error");
    } catch (const vcl::Exception& e) {
        // The message shows the path as it was passed in, with its final blank, although that
        // blank is no part of the name that is opened. For the empty path the message ends right
        // after "file" and its blank.
        QCOMPARE(e.Message(),
                 QStringLiteral("Cannot open file ") + QString::fromLocal8Bit(documentPath));
        if (!documentPath.isEmpty())
            QVERIFY(e.Message().endsWith(u' '));
    }
}

void RichEditLoadTest::pathWithBytesThatAreNotUtf8Opens() {
    QTemporaryDir dir;
    // "café.nfo" in Latin-1: the byte 0xE9 alone is not UTF-8.
    const QByteArray path = QFile::encodeName(dir.path()) + "/caf\xE9.nfo";
    // The C library takes the name as raw bytes. Going through a QString could change the lone
    // 0xE9, and the file made would then have another name than the one loaded.
    FILE* file = std::fopen(path.constData(), "wb");
    QVERIFY(file);
    std::fputs("latin", file);
    std::fclose(file);
    TRichEdit edit;
    edit.LoadFromFile(path + ' ');
    // QTemporaryDir cannot name this file to remove it.
    std::remove(path.constData());
    QCOMPARE(edit.LineText(0), QStringLiteral("latin"));
}

void RichEditLoadTest::finalBlankIsLeftOutOfTheOpenedPath() {
    // A name that really ends in a blank is opened by the document path with its own blank
    // and the one the joining adds.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("trailing ")));
    QFile file(QString::fromLocal8Bit(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("blank");
    file.close();
    TRichEdit edit;
    // The name itself ends in a blank, so the path passed here ends in two, and only the last one
    // is dropped.
    edit.LoadFromFile(path + ' ');
    QCOMPARE(edit.LineText(0), QStringLiteral("blank"));
    // With one blank fewer the path opened is "trailing", which does not exist. The load must fail
    // there and not go on to try the name with the blank.
    QVERIFY_THROWS_EXCEPTION(vcl::Exception, edit.LoadFromFile(path.chopped(1) + ' '));
}

void RichEditLoadTest::contentDecidesRichOrPlain_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("rich text") << QByteArray("{\\rtf1 Hello\\par}") << true
                               << QStringLiteral("Hello");
    QTest::newRow("plain text") << QByteArray("Hello") << false << QStringLiteral("Hello");
    // The mark counts only at the very first byte: one blank before it makes the content plain,
    // and the braces show as text.
    QTest::newRow("rtf later in the file")
        << QByteArray(" {\\rtf1 x}") << false << QStringLiteral(" {\\rtf1 x}");
    // Content shorter than the full mark must be taken as plain without reading past its end.
    QTest::newRow("not quite rtf") << QByteArray("{\\rt") << false << QStringLiteral("{\\rt");
}

void RichEditLoadTest::contentDecidesRichOrPlain() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rich);
    QFETCH(QString, firstLine);
    TRichEdit edit;
    edit.LoadFromBytes(bytes.toStdString());
    QCOMPARE(edit.IsRichText(), rich);
    QCOMPARE(edit.LineText(0), firstLine);
}

void RichEditLoadTest::plainTextSettingSkipsRichText() {
    TRichEdit edit;
    // With this setting on, bytes that open with the rich text mark are shown as they stand,
    // control words and braces included.
    edit.SetPlainText(true);
    edit.LoadFromBytes("{\\rtf1 Hello}");
    QVERIFY(!edit.IsRichText());
    QCOMPARE(edit.LineText(0), QStringLiteral("{\\rtf1 Hello}"));
}

void RichEditLoadTest::largeFileShowsBeforeItIsReadWhole() {
    QTemporaryDir dir;
    const QByteArray path = writeLargeFile(dir, kLargeFileLines);
    TRichEdit edit;
    edit.resize(300, 200);
    edit.show();
    edit.LoadFromFile(path + ' ');
    // The first lines are there at once; the rest comes while the program waits for input.
    QVERIFY(edit.LineCount() > 1000);
    // Nothing since the load has turned the event loop, so this still sees only the first part.
    // The lower bound of 1000 lines means that more than 70 KB was read before LoadFromFile
    // returned.
    QVERIFY(edit.LineCount() < kLargeFileLines);
    QCOMPARE(edit.LineText(0).left(8), QStringLiteral("00000000"));
    // The extra one is the empty line after the last CR LF.
    QTRY_COMPARE_WITH_TIMEOUT(edit.LineCount(), kLargeFileLines + 1, 30000);
    QCOMPARE(edit.LineText(kLargeFileLines - 1).left(8), QStringLiteral("00399999"));
    // The vertical range counts lines: it ends about a windowful before the last line, and a view
    // 200 pixels high holds far fewer than 100 lines.
    QVERIFY(edit.verticalScrollBar()->maximum() > kLargeFileLines - 100);
}

void RichEditLoadTest::documentEndAndSelectAllGoOnAsTheRestIsRead() {
    QTemporaryDir dir;
    const QByteArray path = writeLargeFile(dir, kLargeFileLines);
    TRichEdit edit;
    edit.resize(300, 200);
    edit.show();
    edit.setFocus();
    edit.LoadFromFile(path + ' ');
    // Ctrl+End goes to the end of what has been read, and the wish to be at the end outlives the
    // key press: the caret moves on with the reading until it stands on the empty last line, with
    // the view scrolled down to it.
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(edit.CaretPosition().line < kLargeFileLines);
    QTRY_COMPARE_WITH_TIMEOUT(edit.CaretPosition(), (vcl::TextPosition{kLargeFileLines, 0}), 30000);
    QCOMPARE(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
    // End on a last line that is still being read goes on to its real end.
    const QByteArray oneLine = QFile::encodeName(dir.filePath(QStringLiteral("one-line.nfo")));
    QFile file(QString::fromLocal8Bit(oneLine));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Ten mebibytes without a line end keep the document at one line throughout, so here it is the
    // column that grows, up to 10485760, and not the line number.
    file.write(QByteArray(10 << 20, 'x'));
    file.close();
    edit.LoadFromFile(oneLine + ' ');
    QTest::keyClick(&edit, Qt::Key_End);
    QTRY_COMPARE_WITH_TIMEOUT(edit.CaretPosition(), (vcl::TextPosition{0, 10 << 20}), 30000);
    edit.LoadFromFile(path + ' ');
    // The start of the selection stays at the top while its end moves on with the reading.
    edit.SelectAll();
    QCOMPARE(edit.SelectionStart(), (vcl::TextPosition{0, 0}));
    QTRY_COMPARE_WITH_TIMEOUT(edit.SelectionEnd(), (vcl::TextPosition{kLargeFileLines, 0}), 30000);
    // A move of the user's own leaves the caret where it went.
    edit.LoadFromFile(path + ' ');
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    // Up is a move away from the end, so it must stop the caret from following. The position noted
    // next has to be the same after all the lines have come.
    QTest::keyClick(&edit, Qt::Key_Up);
    const vcl::TextPosition left = edit.CaretPosition();
    QVERIFY(left.line < kLargeFileLines - 1);
    QTRY_COMPARE_WITH_TIMEOUT(edit.LineCount(), kLargeFileLines + 1, 30000);
    QCOMPARE(edit.CaretPosition(), left);
}

void RichEditLoadTest::copyOfAllWhileReadingHoldsTheWholeDocument() {
    QTemporaryDir dir;
    const QByteArray path = writeLargeFile(dir, kLargeFileLines);
    TRichEdit edit;
    edit.LoadFromFile(path + ' ');
    QVERIFY(edit.LineCount() < kLargeFileLines);
    edit.SelectAll();
    edit.CopyToClipboard();
    // The copy is made at once, the rest of the document read on afterwards.
    QVERIFY(edit.Reading());
    QVERIFY(edit.SelectionEnd() < (vcl::TextPosition{kLargeFileLines, 0}));
    // A paste before the end waits for it, while the event loop turns.
    int ticks = 0;
    // A timer with interval zero fires once per turn of the event loop. Its count shows that the
    // request for the data kept the loop running; a request that blocked until the end would leave
    // the count near zero.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(0);
    const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
    // Asking for the data is what sets off the wait. When it returns, the reading is finished and
    // the bytes are those of the whole file, not of the part that was present when the copy was
    // made.
    const QByteArray bytes = pasted->data(QStringLiteral("text/plain;charset=IBM437"));
    tick.stop();
    QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
    QVERIFY(!edit.Reading());
    // The document's own bytes: the file, every byte of it; and its text, exactly.
    QFile file(QString::fromLocal8Bit(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QCOMPARE(bytes, whole);
    // The plain text form differs from the file in two ways: line ends become a single LF, and
    // each 0xDB becomes the three UTF-8 bytes of the full block.
    QCOMPARE(pasted->data(QStringLiteral("text/plain")),
             QByteArray(whole).replace("\r\n", "\n").replace("\xDB", "\xE2\x96\x88"));
    QCOMPARE(edit.SelectionEnd(), (vcl::TextPosition{kLargeFileLines, 0}));
}

void RichEditLoadTest::anotherLoadStopsTheReadingOfTheLast() {
    QTemporaryDir dir;
    const QByteArray path = writeLargeFile(dir, kLargeFileLines);
    TRichEdit edit;
    edit.LoadFromFile(path + ' ');
    edit.LoadFromBytes("short\r\ntext");
    // Turns the event loop long enough for a reading that was still going on to add its lines. If
    // the second load had not stopped it, lines of art would follow "text".
    QTest::qWait(200);
    QCOMPARE(linesOf(edit), (QStringList{QStringLiteral("short"), QStringLiteral("text")}));
}

void RichEditLoadTest::loadReplacesContentAndResetsCaretAndView() {
    TRichEdit edit;
    edit.resize(300, 200);
    edit.show();
    std::string many;
    for (int i = 0; i < 500; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    edit.LoadFromBytes(many);
    // Moves the caret far down so that the view scrolls and a selection exists. Without this the
    // checks after the second load would hold even if it reset nothing.
    edit.SetSelection({400, 2}, {450, 3});
    QVERIFY(edit.verticalScrollBar()->value() > 0);
    edit.LoadFromBytes("short\r\ntext");
    QCOMPARE(edit.LineCount(), 2);
    QCOMPARE(edit.CaretPosition(), (vcl::TextPosition{0, 0}));
    QVERIFY(!edit.HasSelection());
    QCOMPARE(edit.verticalScrollBar()->value(), 0);
    QCOMPARE(edit.horizontalScrollBar()->value(), 0);
}

void RichEditLoadTest::fontSizeAppliesAtOnceWithoutReload() {
    TRichEdit edit;
    edit.resize(400, 300);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.LoadFromBytes(std::string(300, 'x') + "\r\n" + std::string(50, 'y'));
    const qreal ratio = edit.DevicePixelRatio();
    const int smallHeight = edit.FontPixelHeight();
    const int smallRange = edit.horizontalScrollBar()->maximum();
    // Points become device pixels by dpi times pixel ratio over 72. At 96 dpi and a ratio of 1, 10
    // points give 13.3, rounded to 13, and 15 points give 20. The check also fixes 10 points as
    // the control's size before any font is set.
    QCOMPARE(smallHeight, qRound(10 * edit.logicalDpiY() * ratio / 72.0));

    vcl::TFont font = edit.Font();
    font.Size = 15;
    edit.SetFont(font);
    QCOMPARE(edit.FontPixelHeight(), qRound(15 * edit.logicalDpiY() * ratio / 72.0));
    QVERIFY(edit.CellSize().height() > 0);
    // The same text, wider cells: the horizontal range (in columns) grows.
    QCOMPARE(edit.LineText(0), QString(300, u'x'));
    QVERIFY(edit.horizontalScrollBar()->maximum() > smallRange);

    // Going back to the first size has to give exactly the first measures, so no change of size
    // may leave a trace in the next one.
    font.Size = 10;
    edit.SetFont(font);
    QCOMPARE(edit.FontPixelHeight(), smallHeight);
    QCOMPARE(edit.horizontalScrollBar()->maximum(), smallRange);
}

void RichEditLoadTest::richRunWithItsOwnSizeKeepsIt() {
    TRichEdit edit;
    edit.resize(600, 300);
    edit.LoadFromFile(QFile::encodeName(fixture("richedit/sizes.rtf")) + ' ');
    QVERIFY(edit.IsRichText());
    QCOMPARE(edit.LineText(0), QStringLiteral("plain run big run red run"));
    // Character offsets into the line: "plain run " takes 10 characters and "big run " 8, so the
    // runs start at 0, 10 and 18.
    const vcl::TextPosition plainRun{0, 0};
    const vcl::TextPosition bigRun{0, 10};
    const vcl::TextPosition redRun{0, 18};
    const qreal dpi = edit.logicalDpiY() * edit.DevicePixelRatio();
    const int big = qRound(24 * dpi / 72.0); // \fs48: 24 points
    QCOMPARE(edit.FontAt(plainRun).pixelSize(), edit.FontPixelHeight());
    QCOMPARE(edit.FontAt(bigRun).pixelSize(), big);
    // Text that sets no colour is white on the black background.
    QCOMPARE(edit.TextColorAt(plainRun), QColor(Qt::white));
    QCOMPARE(edit.TextColorAt(redRun), QColor(255, 0, 0));

    vcl::TFont font = edit.Font();
    font.Size = 15;
    edit.SetFont(font);
    // A run without a size of its own follows the control's font, while the 24 point run keeps its
    // size. At 96 dpi and a ratio of 1 the first goes from 13 to 20 pixels and the second stays at
    // 32.
    QCOMPARE(edit.FontAt(plainRun).pixelSize(), qRound(15 * dpi / 72.0));
    QCOMPARE(edit.FontAt(bigRun).pixelSize(), big);
    QCOMPARE(edit.LineText(0), QStringLiteral("plain run big run red run"));
}

void RichEditLoadTest::horizontalRangeCountsTabColumns() {
    TRichEdit edit;
    edit.LoadFromBytes("ab\tc\r\nxyz"); // the widest line: a b, blanks to column 8, c
    const int columns = 9;
    const QSize cell = edit.CellSize();
    const qreal ratio = edit.DevicePixelRatio();
    edit.resize(qCeil(4 * cell.width() / ratio), qCeil(10 * cell.height() / ratio));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The width is measured anew because the frame and scroll bars take part of the size asked
    // for. If four whole columns fit, the maximum is 9 + 1 - 4 = 6.
    const int viewColumns = qFloor(edit.viewport()->width() * ratio) / cell.width();
    // One column more than the text, for the caret after the widest line.
    QCOMPARE(edit.horizontalScrollBar()->maximum(), columns + 1 - viewColumns);
    // Position 4 counts characters (a, b, the tab, c) and lies at column 9. Bringing the caret
    // into view there must scroll exactly to the end of the range.
    edit.SetSelection({0, 4}, {0, 4});
    QCOMPARE(edit.horizontalScrollBar()->value(), edit.horizontalScrollBar()->maximum());
}

void RichEditLoadTest::tabsAdvanceOnTheLineThatHoldsThem() {
    // Lines "x", "", "\tab", "c\t": every kind of line end before and after the tabs.
    TRichEdit edit;
    edit.resize(400, 200);
    edit.LoadFromBytes("x\r\r\n\tab\rc\t");
    QCOMPARE(edit.LineCount(), 4);
    const qreal ratio = edit.DevicePixelRatio();
    // PointAt answers in logical pixels and CellSize in device pixels, so the ratio has to come in
    // before the division.
    auto column = [&](vcl::TextPosition p) {
        return qRound(edit.PointAt(p).x() * ratio / edit.CellSize().width());
    };
    QCOMPARE(column({0, 1}), 1);
    QCOMPARE(column({2, 1}), 8); // after the tab
    QCOMPARE(column({2, 2}), 9);
    QCOMPARE(column({3, 1}), 1);
    QCOMPARE(column({3, 2}), 8); // c, then the tab to column 8
}

void RichEditLoadTest::columnsAgreeWithTheLineIndexForAnyLineEnds() {
    // The viewer finds its lines with tabs on its own pass over the bytes; whatever the mix of
    // line ends, that pass must agree with the line index on which line holds which tab.
    const char alphabet[] = {'a', '\t', '\r', '\n', '\0'};
    // The seed is fixed, so every run builds the same 300 texts and the round number in a failure
    // message leads back to the same bytes.
    std::uint32_t seed = 437;
    // The arithmetic wraps at 32 bits. The top eight bits are used because the low bits of such a
    // generator repeat after short cycles.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    TRichEdit edit;
    edit.resize(2000, 200);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // From 0 to 23 bytes. The empty text is included and must give one line of zero columns.
        const unsigned length = next() % 24;
        for (unsigned i = 0; i < length; ++i)
            text += alphabet[next() % sizeof alphabet];
        edit.LoadFromBytes(text);
        const qreal ratio = edit.DevicePixelRatio();
        for (qint64 line = 0; line < edit.LineCount(); ++line) {
            const QString shown = edit.LineText(line);
            int columns = 0;
            // Counts the columns afresh from the shown text: a tab goes to the next multiple of 8,
            // even from a column that already is one, and anything else takes one column. For a,
            // tab, a the count runs 1, 8, 9. A zero byte shows as a blank and so takes one column
            // too.
            for (const QChar c : shown)
                columns = c == u'\t' ? (columns / 8 + 1) * 8 : columns + 1;
            const int atEnd =
                qRound(edit.PointAt({line, shown.size()}).x() * ratio / edit.CellSize().width());
            QVERIFY2(atEnd == columns,
                     qPrintable(QStringLiteral("round %1 line %2: %3 columns, not %4")
                                    .arg(round)
                                    .arg(line)
                                    .arg(atEnd)
                                    .arg(columns)));
        }
    }
}

void RichEditLoadTest::richRunsKeepTheirFormatsPastWideCharacters() {
    // U+1F600 takes two UTF-16 units, é one: the bold run starts where its text does.
    TRichEdit edit;
    edit.LoadFromBytes("{\\rtf1 \\uc1\\u-10179?\\u-8704?\\'e9{\\b bold}}");
    QVERIFY(edit.IsRichText());
    QCOMPARE(edit.LineText(0), QStringLiteral(u"\U0001F600\u00E9bold"));
    // The pair fills offsets 0 and 1, é is at 2, and the bold letters run from 3 to 6. Counting
    // code points or UTF-8 bytes would put the start of the bold run elsewhere.
    QVERIFY(!edit.FontAt({0, 2}).bold());
    QVERIFY(edit.FontAt({0, 3}).bold());
    QVERIFY(edit.FontAt({0, 6}).bold());
}

void RichEditLoadTest::richRunsAfterBytesThatAreNotUtf8KeepTheirPlace() {
    ostrevel::CharFormat bold;
    bold.bold = true;
    std::vector<ostrevel::Paragraph> paragraphs(1);
    // These two bytes can never occur in UTF-8. What they show as may differ in length from the
    // bytes themselves, so the test finds the bold letter from the end of the shown text and not
    // by a fixed offset.
    paragraphs[0].runs = {{"\xFF\xFE", {}}, {"b", bold}};
    vcl::RichView view;
    view.append(std::move(paragraphs));
    view.setFormat(vcl::ViewFormat{});
    const QString text = view.text({0, 0}, {0, view.lineLength(0)});
    QCOMPARE(text.right(1), QStringLiteral("b"));
    QVERIFY(!view.fontAt({0, 0}).bold());
    QVERIFY(view.fontAt({0, text.size() - 1}).bold());
}

void RichEditLoadTest::clearEmptiesTheViewer() {
    TRichEdit edit;
    edit.LoadFromBytes("some text");
    // Selecting first makes the last check tell something: Clear has to drop the selection along
    // with the text it covered.
    edit.SelectAll();
    edit.Clear();
    QCOMPARE(edit.CharacterCount(), 0);
    QVERIFY(!edit.HasSelection());
}

void RichEditLoadTest::placeholderLinesFromTheLayout() {
    TRichEdit edit;
    edit.setProperty("Lines", QStringList{QStringLiteral("Memo")});
    QCOMPARE(edit.Lines(), QStringList{QStringLiteral("Memo")});
    edit.Clear();
    QVERIFY(edit.Lines().isEmpty());
}

void RichEditLoadTest::linesSetShowAsTheyAre_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("art") << QStringList{
        QStringLiteral("\u2588\u2593\u2592\u2591 \u2554\u2550\u2557"),
        QStringLiteral("\u00e9t\u00e9")};
    // UTF-8 that a file would be read back from as art saved twice, and a rich text mark.
    QTest::newRow("letters like art saved twice")
        << QStringList{QStringLiteral("\u00db\u00db\u00db\u00db")};
    QTest::newRow("rich text mark") << QStringList{QStringLiteral("{\\rtf1 \\b bold}")};
}

void RichEditLoadTest::linesSetShowAsTheyAre() {
    QFETCH(QStringList, lines);
    TRichEdit edit;
    // Setting lines does not look at the content as a load does. The row with the rich text mark
    // would turn rich through LoadFromBytes, yet must stay plain here.
    edit.SetLines(lines);
    QCOMPARE(edit.Lines(), lines);
    QVERIFY(!edit.IsRichText());
    // And again from what they show.
    edit.SetLines(edit.Lines());
    QCOMPARE(edit.Lines(), lines);
}

void RichEditLoadTest::settingsFromTheLayout() {
    TRichEdit edit;
    // As the layout sets them, by name.
    QVERIFY(edit.setProperty("ReadOnly", true));
    QVERIFY(edit.setProperty("ScrollBars", QVariant::fromValue(vcl::TScrollStyle::ssBoth)));
    QVERIFY(edit.setProperty("HideScrollBars", true));
    QVERIFY(edit.setProperty("WordWrap", false));
    QVERIFY(edit.setProperty("HideSelection", true));
    QVERIFY(edit.setProperty("PlainText", false));
    QVERIFY(edit.setProperty("MaxLength", 0));
    QVERIFY(edit.setProperty("BorderStyle", QVariant::fromValue(vcl::TBorderStyle::bsNone)));
    QVERIFY(edit.setProperty("Color", QColor(Qt::black)));
    vcl::TFont font;
    font.Name = QStringLiteral("Terminal");
    font.Size = 10;
    font.Color = Qt::white;
    QVERIFY(edit.setProperty("Font", QVariant::fromValue(font)));
    QCOMPARE(edit.frameShape(), QFrame::NoFrame);
    // Both bars are allowed and hiding is on, so each shows only when needed. With hiding off an
    // allowed bar is always on, and one that the scroll style leaves out is always off, as the
    // checks further down show.
    QCOMPARE(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(edit.property("Font").value<vcl::TFont>(), font);
    // Where the system has no Terminal font, DejaVu Sans Mono draws it.
    QVERIFY(!edit.FontAt({0, 0}).family().isEmpty());

    edit.SetHideScrollBars(false);
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    edit.SetScrollBars(vcl::TScrollStyle::ssVertical);
    QCOMPARE(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    edit.SetBorderStyle(vcl::TBorderStyle::bsSingle);
    QVERIFY(edit.frameShape() != QFrame::NoFrame);
}

void RichEditLoadTest::maxLengthKeepsThatManyBytes() {
    TRichEdit edit;
    edit.SetMaxLength(4);
    edit.LoadFromBytes("abcdefgh");
    QCOMPARE(edit.LineText(0), QStringLiteral("abcd"));
    // Zero means no limit, not an empty document.
    edit.SetMaxLength(0);
    edit.LoadFromBytes("abcdefgh");
    QCOMPARE(edit.LineText(0), QStringLiteral("abcdefgh"));
}

void RichEditLoadTest::maxLengthMeansTheSameOnEveryPath_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QStringList>("lines");
    // The line end uses up two of the five: a, b, CR, LF, c.
    QTest::newRow("plain") << QByteArray("ab\r\ncdef") << 5
                           << QStringList{QStringLiteral("ab"), QStringLiteral("c")};
    // The limit counts the characters of the document and not the bytes of its markup: four for
    // "café", one for the paragraph end and two for "là" make 7, though each accented letter takes
    // four bytes in the source.
    QTest::newRow("rich, characters not bytes")
        << QByteArray("{\\rtf1\\ansi caf\\'e9\\par l\\'e0 more}") << 7
        << QStringList{QStringLiteral(u"caf\u00e9"), QStringLiteral(u"l\u00e0")};
}

void RichEditLoadTest::maxLengthMeansTheSameOnEveryPath() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxLength);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QByteArray path = writeFile(dir, "limited", bytes);
    TRichEdit fromFile;
    fromFile.SetMaxLength(maxLength);
    fromFile.LoadFromFile(path + ' ');
    TRichEdit fromBytes;
    fromBytes.SetMaxLength(maxLength);
    fromBytes.LoadFromBytes(bytes.toStdString());
    // The expected count equals the limit, since in both rows the source holds more than the limit
    // lets through.
    for (const TRichEdit* edit : {&fromFile, &fromBytes}) {
        QCOMPARE(linesOf(*edit), lines);
        QCOMPARE(edit->CharacterCount(), maxLength);
    }
}

void RichEditLoadTest::oneEndlessParagraphShowsBeforeItEndsAndEndsAsIfReadWhole() {
    // A megabyte of words that change their look every few letters, in one paragraph that
    // is centred by its last words.
    QByteArray rtf("{\\rtf1\\ansi{\\colortbl;\\red255\\green80\\blue80;}");
    // The words take turns: bold, then red without bold, then the default colour with an accented
    // letter. Nearly every word therefore starts a new run, and a part of the document can end
    // within or between runs.
    for (int i = 0; rtf.size() < (1 << 20); ++i)
        rtf += i % 3 == 0 ? "\\b bold " : i % 3 == 1 ? "\\b0\\cf1 red " : "\\cf0 caf\\'e9 ";
    // Alignment belongs to the whole paragraph, so this last control word also changes how the
    // lines shown long before have to be laid out.
    rtf += "\\qc end}";
    QTemporaryDir dir;
    const QByteArray path = writeFile(dir, "endless.rtf", rtf);
    TRichEdit edit;
    edit.resize(300, 200);
    edit.show();
    edit.LoadFromFile(path + ' ');
    QCOMPARE(edit.LineCount(), 1);
    // The line count is 1 from the start and says nothing about progress, so the characters
    // present after the load mark where the first part ended.
    const qint64 shown = edit.CharacterCount();
    QVERIFY(shown > 1000);
    // None of the repeated words ends in "end", so this can hold only after the last piece has
    // been added.
    QTRY_VERIFY_WITH_TIMEOUT(edit.LineText(0).endsWith(QStringLiteral("end")), 30000);
    TRichEdit whole;
    whole.resize(300, 200);
    whole.show();
    whole.LoadFromBytes(rtf.toStdString());
    QVERIFY(edit.CharacterCount() > shown);
    QCOMPARE(linesOf(edit), linesOf(whole));
    // Besides the start, the places looked at lie around the seam: the last character of the first
    // part, the first one added after it, and one a little further on. A format lost or shifted
    // where the parts join would show there.
    for (const qint64 index : {qint64{0}, qint64{5}, shown - 1, shown, shown + 7}) {
        QCOMPARE(edit.FontAt({0, index}), whole.FontAt({0, index}));
        QCOMPARE(edit.TextColorAt({0, index}), whole.TextColorAt({0, index}));
    }
    // Once the scroll bars have settled, as the view was left.
    QTRY_COMPARE(whole.viewport()->size(), edit.viewport()->size());
    // Compares the two views as pixels, which catches differences in wrapping and centring that
    // the text and formats do not reveal.
    QCOMPARE(edit.RenderImage(1), whole.RenderImage(1));
}

void RichEditLoadTest::largeRichFileShowsBeforeItIsReadWholeAndEndsAsIfReadWhole() {
    QTemporaryDir dir;
    const QByteArray path = writeLargeRichFile(dir, kLargeRichParagraphs);
    TRichEdit edit;
    edit.resize(300, 200);
    edit.show();
    edit.LoadFromFile(path + ' ');
    QVERIFY(edit.IsRichText());
    QVERIFY(edit.LineCount() > 100);
    QVERIFY(edit.LineCount() < kLargeRichParagraphs);
    // The last \par opens no further line, unlike a final CR LF in a plain file, so the count
    // equals the number of paragraphs.
    QTRY_COMPARE_WITH_TIMEOUT(edit.LineCount(), kLargeRichParagraphs, 30000);
    QFile file(QString::fromLocal8Bit(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    TRichEdit whole;
    whole.LoadFromBytes(file.readAll().toStdString());
    QCOMPARE(linesOf(edit), linesOf(whole));
    for (const qint64 line :
         {qint64{0}, qint64{kLargeRichParagraphs / 2}, qint64{kLargeRichParagraphs - 1}}) {
        // Offsets within "00000000 café € tail", where the picture stands between two blanks after
        // the euro sign: 0 is a digit, 9 the start of the bold word, 14 the euro sign in the
        // second font and in red, 16 the blank after the picture, and 19 a letter of the large
        // italic word.
        for (const qint64 index : {0, 9, 14, 16, 19}) {
            QCOMPARE(edit.FontAt({line, index}), whole.FontAt({line, index}));
            QCOMPARE(edit.TextColorAt({line, index}), whole.TextColorAt({line, index}));
        }
    }
}

// Supplies main() with an application object and runs the slots. The class with Q_OBJECT is
// defined in a source file, so the code that moc generates for it has to be included here, after
// the class.
QTEST_MAIN(RichEditLoadTest)
#include "richedit_load_test.moc"
