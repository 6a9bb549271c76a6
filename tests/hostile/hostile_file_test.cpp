// Files and names built to break the reader: each is refused or read, never hangs or crashes,
// and what is read is what the file held.
#include "core/documentfile.h"
#include "core/documentloader.h"
#include "core/plaintext.h"
#include "hostilefiles.h"
#include "wholedocument.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using ostrevel::PlainText;

namespace {

namespace fs = std::filesystem;

// Works only while a test is running, since gtest's current_test_info() is null outside one.
std::string testName() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Reads with the standard library alone, so the bytes that come through DocumentFile have an
// independent result to be compared with. A path that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Byte i of a stream that never repeats within a short distance.
char patternByte(std::size_t i) {
    // The period, 23, shares no factor with powers of two, so a block read twice or left out
    // breaks the pattern: byte 4096 is 'c' (4096 % 23 is 2), not the 'a' of byte 0.
    return static_cast<char>('a' + i % 23);
}

std::string pattern(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = patternByte(i);
    return s;
}

// Refusal by DocumentFile::open is openFailed; a std::bad_alloc once the file is open is
// outOfMemory. An empty file still counts as read.
enum class Outcome { read, openFailed, outOfMemory };

// The text is null unless the outcome is read.
struct FileRead {
    Outcome outcome = Outcome::openFailed;
    std::shared_ptr<PlainText> text;

    // The view points into the PlainText, so it must not be used after the last owner of that text
    // is gone. Without a text it is empty, which lets a test check the bytes whatever the outcome.
    std::string_view bytes() const { return text ? text->bytes() : std::string_view(); }
};

// Opens and reads a file whole as the viewer does, as plain text.
FileRead readFile(const std::string& path) {
    std::optional<ostrevel::DocumentFile> file = ostrevel::DocumentFile::open(path);
    if (!file)
        return {};
    // Covers making the loader, starting it and reading to the end. Only running out of memory
    // becomes an outcome; another exception goes on to gtest and fails the test.
    try {
        ostrevel::DocumentLoader loader(std::make_unique<ostrevel::DocumentFile>(std::move(*file)),
                                        {.plainOnly = true});
        loader.start(SIZE_MAX);
        ostrevel::testing::readToEnd(loader);
        return {Outcome::read, loader.plainText()};
    } catch (const std::bad_alloc&) {
        return {Outcome::outOfMemory, nullptr};
    }
}

bool isPatternPrefix(std::string_view bytes) {
    // Empty input passes, so a caller that expects content has to check the size as well.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != patternByte(i))
            return false;
    return true;
}

// What a read that raced a cut of the file may hold: Linux zeroes the bytes it cuts away before
// it drops them, and a read that took the size from before the cut copies those zeros. Nothing
// else may appear: no byte the file never held.
bool isPatternPrefixThenZeros(std::string_view bytes) {
    // The pattern holds no zero byte, so the place where it stops is unambiguous. "abc" and two
    // zeros pass with i at 3; "abc", a zero and "d" fail, as a byte that is not zero follows the
    // cut.
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] == patternByte(i))
        ++i;
    return bytes.find_first_not_of('\0', i) == std::string_view::npos;
}

TEST(HostileFile, withoutReadPermission_failsToOpen) {
    const hostile::TemporaryFolder folder(testName());
    const std::string path = folder.write("secret.nfo", "x");
    fs::permissions(path, fs::perms::none);
    // Root may read a file whatever its mode says, so the mode alone would not make the open fail
    // in a run as root. Declared after the folder, this is destroyed before it.
    const hostile::UnprivilegedFileAccess nobody;
    EXPECT_EQ(readFile(path).outcome, Outcome::openFailed);
}

TEST(HostileFile, inFolderWithoutSearchPermission_failsToOpen) {
    const hostile::TemporaryFolder folder(testName());
    fs::create_directory(folder.path() / "locked");
    const std::string path = folder.write("locked/readable.nfo", "x");
    // Without the execute bit a folder's entries cannot be reached, though the file's own mode
    // still allows reading. The file has to be written first, for the same lock would stop that
    // too.
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_write);
    const hostile::UnprivilegedFileAccess nobody;
    EXPECT_EQ(readFile(path).outcome, Outcome::openFailed);
}

TEST(HostileFile, nameHoldingLineEndsAndControlBytes_opens) {
    const hostile::TemporaryFolder folder(testName());
    const std::string path = folder.write("two\nlines\r\x01\x1b[31m.nfo", "art");
    const FileRead content = readFile(path);
    EXPECT_EQ(content.outcome, Outcome::read);
    EXPECT_EQ(content.bytes(), "art");
}

TEST(HostileFile, namesTooLong_failToOpen) {
    const hostile::TemporaryFolder folder(testName());
    // On Linux a name may have 255 bytes and a path 4096. The first path breaks the limit on a
    // name, the second that on the whole path, though its slashes count as one separator, and the
    // third has the overlong name in a folder's place.
    for (const std::string& path : {(folder.path() / std::string(300, 'n')).string(),
                                    folder.path().string() + std::string(5000, '/') + "x",
                                    (folder.path() / std::string(2000, 'd') / "x").string()})
        EXPECT_EQ(readFile(path).outcome, Outcome::openFailed) << path.size();
}

TEST(HostileFile, devices_failToOpen) {
    const hostile::TemporaryFolder folder(testName());
    // The link has an ordinary name in an ordinary folder, so refusing paths by how they are
    // spelled would not be enough.
    fs::create_symlink("/dev/urandom", folder.path() / "random.nfo");
    std::vector<std::string> devices = {"/dev/urandom", "/dev/random", "/dev/full", "/dev/tty",
                                        (folder.path() / "random.nfo").string()};
    // A machine may offer no block device; the name is then empty and the other devices are tested
    // alone.
    if (const std::string block = hostile::anyBlockDevice(); !block.empty())
        devices.push_back(block);
    for (const std::string& device : devices)
        EXPECT_EQ(readFile(device).outcome, Outcome::openFailed) << device;
}

TEST(HostileFile, fifoWithWriterConnected_failsToOpenWithoutWaiting) {
    const hostile::TemporaryFolder folder(testName());
    const std::string fifo = (folder.path() / "fifo.nfo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reading end comes first: opening a fifo for writing with O_NONBLOCK fails while nobody
    // has it open for reading.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // The bytes wait in the pipe, so the fifo must be refused even when a read would find data at
    // once.
    ASSERT_EQ(::write(writer, "data", 4), 4);
    EXPECT_EQ(readFile(fifo).outcome, Outcome::openFailed);
    ::close(writer);
    ::close(reader);
}

TEST(HostileFile, systemFileClaimingSizeZero_isReadToItsRealEnd) {
    // Files under /proc give their size as 0 and hold text all the same.
    const FileRead content = readFile("/proc/self/status");
    EXPECT_EQ(content.outcome, Outcome::read);
    EXPECT_TRUE(content.bytes().starts_with("Name:")) << content.bytes();
}

TEST(HostileFile, systemFileShorterThanItsSize_isReadWithoutPadding) {
    // Files under /sys give their size as a page and hold a few bytes.
    const std::string path = "/sys/devices/system/cpu/online";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        GTEST_SKIP() << path << " is not there";
    const FileRead content = readFile(path);
    EXPECT_EQ(content.outcome, Outcome::read);
    // Makes sure the file really is shorter than its stated size; otherwise the comparison below
    // would say nothing about padding.
    EXPECT_LT(content.bytes().size(), static_cast<std::size_t>(info.st_size));
    EXPECT_EQ(content.bytes(), slurp(path));
}

TEST(HostileFile, readErrorAtTheStart_isAnEmptyDocument) {
    // Reading a process's memory from offset 0 fails at once: the end of the file.
    const FileRead content = readFile("/proc/self/mem");
    // The open succeeds and only the read fails, so the outcome is read with no bytes, not
    // openFailed.
    EXPECT_EQ(content.outcome, Outcome::read);
    EXPECT_TRUE(content.bytes().empty());
}

TEST(HostileFile, growingWhileRead_givesWhatWasWrittenAndNoMore) {
    const hostile::TemporaryFolder folder(testName());
    constexpr std::size_t kStart = 1 << 20;
    constexpr std::size_t kPiece = 4096;
    constexpr std::size_t kEnd = 64 << 20;
    const std::string path = folder.write("growing.nfo", pattern(kStart));
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        // Cut from one pattern over the final size, each piece continues the file exactly: the
        // byte at offset n is patternByte(n), across the joins too.
        const std::string all = pattern(kEnd);
        for (std::size_t at = kStart; at < kEnd && !stop; at += kPiece)
            if (::write(fd, all.data() + at, kPiece) != static_cast<ssize_t>(kPiece))
                break;
        ::close(fd);
    });
    // Whenever each read falls, it must hold a prefix of what the writer writes.
    for (int i = 0; i < 20; ++i) {
        const FileRead content = readFile(path);
        ASSERT_EQ(content.outcome, Outcome::read);
        // The file only grows, so no read may find less than the first megabyte. This also keeps
        // the prefix check from passing on an empty read.
        EXPECT_GE(content.bytes().size(), kStart);
        EXPECT_TRUE(isPatternPrefix(content.bytes())) << "read " << i;
    }
    stop = true;
    // After the join the file no longer changes, so the two separate reads below can be compared
    // byte for byte.
    writer.join();
    EXPECT_EQ(readFile(path).bytes(), slurp(path));
}

TEST(HostileFile, truncatedWhileRead_givesAPrefixOfWhatItHeld) {
    const hostile::TemporaryFolder folder(testName());
    constexpr std::size_t kSize = 64 << 20;
    const std::string bytes = pattern(kSize);
    for (int round = 0; round < 5; ++round) {
        // The round before left the file empty, so each one writes it whole again.
        const std::string path = folder.write("shrinking.nfo", bytes);
        std::atomic<bool> started = false;
        std::thread truncater([&] {
            // Holds the cuts back until the main thread is about to read, so that they fall as
            // near to the read as possible.
            while (!started)
                std::this_thread::yield();
            // Halves from 64 MB: to 32 MB, 16 MB and on to 1 byte, and last from 1 to 0, as 1 / 2
            // is 0. That makes 27 cuts.
            for (std::size_t size = kSize; size > 0; size /= 2)
                if (::truncate(path.c_str(), static_cast<off_t>(size / 2)) != 0)
                    break;
        });
        started = true;
        const FileRead content = readFile(path);
        truncater.join();
        ASSERT_EQ(content.outcome, Outcome::read);
        EXPECT_TRUE(isPatternPrefixThenZeros(content.bytes())) << "round " << round;
        EXPECT_TRUE(slurp(path).empty());
    }
}

// Read in pieces, as the viewer reads a large file while it shows: the file changes between two
// reads, and the next read finds it as it is then.
TEST(HostileFile, cutBetweenReads_endsTheFileWhereItIsCut) {
    const hostile::TemporaryFolder folder(testName());
    const std::string path = folder.write("cut.nfo", pattern(64 << 10));
    std::optional<ostrevel::DocumentFile> file = ostrevel::DocumentFile::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->expectedSize(), 64u << 10);
    std::string room(16 << 10, '\0');
    ASSERT_EQ(file->read(room), room.size());
    EXPECT_TRUE(isPatternPrefix(room));
    // The first read stopped at 16 KB and the file now ends at 8 KB, so the position lies past the
    // end. The next read gives 0 bytes, and the end then stays reached.
    ASSERT_EQ(::truncate(path.c_str(), 8 << 10), 0);
    EXPECT_EQ(file->read(room), 0u);
    EXPECT_TRUE(file->ended());
    EXPECT_EQ(file->read(room), 0u);
}

TEST(HostileFile, grownBetweenReads_givesTheNewBytes) {
    const hostile::TemporaryFolder folder(testName());
    const std::string path = folder.write("grown.nfo", "first");
    std::optional<ostrevel::DocumentFile> file = ostrevel::DocumentFile::open(path);
    ASSERT_TRUE(file);
    std::string room(64, '\0');
    // A read shorter than the room is not yet the end: the same open file must go on from offset 5
    // once more has been written.
    ASSERT_EQ(file->read(room), 5u);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes it,
    // so the bytes are in the file before the next read.
    std::ofstream(path, std::ios::binary | std::ios::app) << "second";
    const std::size_t got = file->read(room);
    // The second read fills the room from its start again, over "first", so only the first `got`
    // bytes count.
    EXPECT_EQ(room.substr(0, got), "second");
}

TEST(HostileFile, loadThatRunsOutOfMemory_isReportedAndTheNextLoadWorks) {
    const hostile::TemporaryFolder folder(testName());
    constexpr std::uint64_t kHeadroom = 256 << 20;
    const std::string big = folder.writeSparse("big.nfo", std::uint64_t{1} << 30, "end");
    const std::string small = folder.write("small.nfo", "fits");
    // Set after both files are written, and in force to the end of the test: the small file has to
    // load under the same limit that the big one failed under.
    const hostile::AddressSpaceLimit limit(kHeadroom);
    const FileRead tooBig = readFile(big);
    EXPECT_EQ(tooBig.outcome, Outcome::outOfMemory);
    EXPECT_TRUE(tooBig.bytes().empty());
    const FileRead fits = readFile(small);
    EXPECT_EQ(fits.outcome, Outcome::read);
    EXPECT_EQ(fits.bytes(), "fits");
}

TEST(HostileFile, sparseFileOver2GB_isReadAndIndexedToItsEnd) {
    // One line of 2^31 zero bytes, one column more than an int counts, then one short line.
    const hostile::TemporaryFolder folder(testName());
    constexpr std::uint64_t kLongLine = std::uint64_t{1} << 31;
    // The tail lies within the given size: zeros fill offsets 0 to 2^31 - 1, the line end is at
    // 2^31, and "end" takes the last three bytes.
    const std::string path = folder.writeSparse("sparse.nfo", kLongLine + 4, "\nend");
    FileRead content = readFile(path);
    ASSERT_EQ(content.outcome, Outcome::read);
    ASSERT_EQ(content.bytes().size(), kLongLine + 4);
    const PlainText& text = *content.text;
    ASSERT_EQ(text.lineCount(), 2u);
    EXPECT_EQ(text.line(0).size(), kLongLine);
    // The line end at 2^31 belongs to neither line's text, so the second line starts one byte
    // after it.
    EXPECT_EQ(text.lineStart(1), kLongLine + 1);
    EXPECT_EQ(text.line(1), "end");
    // The last zero byte and the last byte of the file: both offsets are past or at the edge of
    // what an int holds, and each must still find its own line.
    EXPECT_EQ(text.lineOf(kLongLine - 1), 0u);
    EXPECT_EQ(text.lineOf(kLongLine + 3), 1u);
}

} // namespace
