// Hostile files loaded into the viewer the way the program loads them: the open error or the
// load error as its message says, or the file shown, and the viewer goes on working.
#include "hostilefiles.h"
#include "vcl/failures/consts.h"
#include "vcl/failures/exception.h"
#include "vcl/richedit/trichedit.h"

#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

namespace fs = std::filesystem;

// The document path as the program builds it: each argument followed by one blank.
QByteArray documentPath(const std::string& path) {
    return QByteArray::fromStdString(path) + ' ';
}

// The message of the failure that LoadFromFile raises, or nothing.
std::optional<QString> loadFailure(TRichEdit& edit, const QByteArray& path) {
    try {
        edit.LoadFromFile(path);
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return std::nullopt;
}

bool builtWithAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The viewer shows what it holds and answers keys; a frame drawn and a key handled show that.
void checkUsable(TRichEdit& edit) {
    QVERIFY(!edit.RenderImage(1.0).isNull());
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(edit.CaretPosition(), TextPosition{});
}

} // namespace

class HostileViewerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openErrors_data();
    void openErrors();
    void nameWithLineEndOpens();
    void fileClaimingSizeZeroShowsItsText();
    void fileChangingBetweenThePiecesOfALoad_data();
    void fileChangingBetweenThePiecesOfALoad();
    void outOfMemoryIsTheLoadErrorAndTheViewerGoesOn();
    void richTextOutgrowingMemoryKeepsWhatWasRead();
    void sparseFileOver2GBScrollsToItsEnd();
    void cleanupTestCase();

private:
    std::unique_ptr<hostile::TemporaryFolder> folder_;
    int socket_ = -1; // bound for the whole run, so that its name stays a socket
};

void HostileViewerTest::initTestCase() {
    folder_ = std::make_unique<hostile::TemporaryFolder>("viewer");
}

void HostileViewerTest::openErrors_data() {
    QTest::addColumn<QByteArray>("path");
    const fs::path& dir = folder_->path();

    const std::string secret = folder_->write("secret.nfo", "x");
    fs::permissions(secret, fs::perms::none);
    QTest::newRow("no read permission") << documentPath(secret);

    fs::create_symlink(dir / "loop.nfo", dir / "loop.nfo");
    QTest::newRow("symbolic-link loop") << documentPath((dir / "loop.nfo").string());
    fs::create_symlink("/dev/zero", dir / "zero.nfo");
    QTest::newRow("link to /dev/zero") << documentPath((dir / "zero.nfo").string());
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null", "/dev/full"})
        QTest::newRow(device) << documentPath(device);
    if (const std::string block = hostile::anyBlockDevice(); !block.empty())
        QTest::newRow("block device") << documentPath(block);

    const std::string socketPath = (dir / "socket.nfo").string();
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    QCOMPARE(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QTest::newRow("socket") << documentPath(socketPath);

    QTest::newRow("name too long") << documentPath((dir / std::string(300, 'n')).string());
    QTest::newRow("missing, with a line end in its name")
        << documentPath((dir / "no\nsuch.nfo").string());
}

void HostileViewerTest::openErrors() {
    QFETCH(QByteArray, path);
    TRichEdit edit;
    edit.LoadFromBytes("before");
    edit.Clear();
    const hostile::UnprivilegedFileAccess nobody;
    QCOMPARE(loadFailure(edit, path),
             vcl::consts::fileOpenError().arg(QString::fromLocal8Bit(path)));
    QVERIFY(edit.Lines().isEmpty());
    checkUsable(edit);
}

void HostileViewerTest::nameWithLineEndOpens() {
    const std::string path = folder_->write("two\nlines.nfo", "\xDB\xDB art");
    TRichEdit edit;
    QCOMPARE(loadFailure(edit, documentPath(path)), std::nullopt);
    QCOMPARE(edit.LineText(0), QStringLiteral("\u2588\u2588 art"));
}

void HostileViewerTest::fileClaimingSizeZeroShowsItsText() {
    // Files under /proc give their size as 0 and hold text all the same.
    TRichEdit edit;
    QCOMPARE(loadFailure(edit, documentPath("/proc/self/status")), std::nullopt);
    QVERIFY(edit.LineCount() > 1);
    QVERIFY2(edit.LineText(0).startsWith(QStringLiteral("Name:")),
             qUtf8Printable(edit.LineText(0)));
}

// Line i of a numbered file, without its line end; every line takes the same bytes.
QString numberedLine(qint64 i) {
    return QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0'));
}

void HostileViewerTest::fileChangingBetweenThePiecesOfALoad_data() {
    QTest::addColumn<qint64>("newSize"); // -1: the file grows by a line "tail"
    QTest::newRow("cut to less than the first piece") << (qint64{1} << 20);
    QTest::newRow("cut to more than the first piece") << (qint64{8} << 20);
    QTest::newRow("cut to nothing") << qint64{0};
    QTest::newRow("grown") << qint64{-1};
}

void HostileViewerTest::fileChangingBetweenThePiecesOfALoad() {
    // A large plain file shows after its first piece and is read on while the viewer waits for
    // input; the file changes in between. What shows is what the file held where it was read.
    QFETCH(qint64, newSize);
    constexpr qint64 kLines = 1 << 20;
    constexpr qint64 kLineBytes = 16;
    std::string bytes;
    bytes.reserve(kLines * kLineBytes);
    for (qint64 i = 0; i < kLines; ++i)
        bytes += numberedLine(i).toStdString() + "\r\n";
    const std::string path = folder_->write("changing.nfo", bytes);
    TRichEdit edit;
    QCOMPARE(loadFailure(edit, documentPath(path)), std::nullopt);
    if (newSize >= 0)
        QCOMPARE(::truncate(path.c_str(), newSize), 0);
    else
        std::ofstream(path, std::ios::binary | std::ios::app) << "tail";
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier); // goes on to the end once read
    QTRY_VERIFY_WITH_TIMEOUT(!edit.Reading(), 60000);
    const qint64 shown = edit.CharacterCount();
    if (newSize < 0) {
        QCOMPARE(shown, kLines * kLineBytes + 4);
        QCOMPARE(edit.LineText(edit.LineCount() - 1), QStringLiteral("tail"));
    } else {
        QVERIFY2(shown >= newSize && shown <= kLines * kLineBytes,
                 qPrintable(QString::number(shown)));
    }
    const qint64 whole = std::min(shown, kLines * kLineBytes) / kLineBytes;
    for (const qint64 line : {qint64{0}, whole / 2, whole - 1})
        QCOMPARE(edit.LineText(line), numberedLine(line));
    QCOMPARE(edit.CaretPosition().line, edit.LineCount() - 1);
    checkUsable(edit);
}

void HostileViewerTest::outOfMemoryIsTheLoadErrorAndTheViewerGoesOn() {
    constexpr std::uint64_t kHeadroom = 256 << 20;
    const std::string big = folder_->writeSparse("big.nfo", std::uint64_t{1} << 30, "end");
    const std::string small = folder_->write("small.nfo", "fits");
    TRichEdit edit;
    edit.LoadFromBytes("before");
    {
        const hostile::AddressSpaceLimit limit(kHeadroom);
        QCOMPARE(loadFailure(edit, documentPath(big)), vcl::consts::loadStreamError());
        QVERIFY(edit.Lines().isEmpty());
        QCOMPARE(loadFailure(edit, documentPath(small)), std::nullopt);
    }
    QCOMPARE(edit.Lines(), QStringList{QStringLiteral("fits")});
    checkUsable(edit);
}

void HostileViewerTest::richTextOutgrowingMemoryKeepsWhatWasRead() {
    if (builtWithAddressSanitizer())
        QSKIP("AddressSanitizer's operator new ends the process where it would throw");
    // Each two bytes make a paragraph: the document outgrows the room the file left while it
    // is read on, and what was read stays, as at a read error.
    constexpr std::uint64_t kHeadroom = 256 << 20;
    constexpr std::size_t kParagraphs = 16 << 20;
    std::string rtf = "{\\rtf1 ";
    rtf.reserve(2 * kParagraphs + 16);
    for (std::size_t i = 0; i < kParagraphs; ++i)
        rtf += "\\\n";
    const std::string path = folder_->write("paragraphs.rtf", rtf + "}");
    rtf = std::string();
    TRichEdit edit;
    {
        const hostile::AddressSpaceLimit limit(kHeadroom);
        QCOMPARE(loadFailure(edit, documentPath(path)), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!edit.Reading(), 60000); // to the end, or as far as memory goes
        QVERIFY(edit.IsRichText());
        QVERIFY(edit.LineCount() > 1);
        QVERIFY(edit.LineCount() <= static_cast<qint64>(kParagraphs) + 1);
    }
    checkUsable(edit);
    edit.LoadFromBytes("after");
    QCOMPARE(edit.Lines(), QStringList{QStringLiteral("after")});
}

void HostileViewerTest::sparseFileOver2GBScrollsToItsEnd() {
    // One line of 2^31 zero bytes (more columns than an int counts), then "end".
    constexpr qint64 kLongLine = qint64{1} << 31;
    const std::string path = folder_->writeSparse("sparse.nfo", kLongLine + 4, "\nend");
    TRichEdit edit;
    edit.resize(640, 480);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(loadFailure(edit, documentPath(path)), std::nullopt);

    // The end of the document: the caret goes on to it as the rest of the file is read, however
    // far it is.
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    fs::remove(path);
    QTRY_VERIFY_WITH_TIMEOUT(!edit.Reading(), 60000);
    QCOMPARE(edit.LineCount(), 2);
    QCOMPARE(edit.CaretPosition(), (TextPosition{1, 3}));
    QCOMPARE(edit.LineText(1), QStringLiteral("end"));
    QCOMPARE(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
    QVERIFY(!edit.RenderImage(1.0).isNull());

    // The end of the long line, more columns away than an int counts.
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_End);
    QCOMPARE(edit.CaretPosition(), (TextPosition{0, kLongLine}));
    const QScrollBar* horizontal = edit.horizontalScrollBar();
    QVERIFY(horizontal->maximum() > 0);
    QCOMPARE(horizontal->value(), horizontal->maximum());
    QVERIFY(!edit.RenderImage(1.0).isNull());

    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(edit.CaretPosition(), TextPosition{});
    QCOMPARE(horizontal->value(), 0);
}

void HostileViewerTest::cleanupTestCase() {
    ::close(socket_);
    folder_.reset();
}

QTEST_MAIN(HostileViewerTest)
#include "hostile_viewer_test.moc"
