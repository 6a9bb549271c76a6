/*
 * Checks that a regular file is read with its bytes unchanged and that other kinds of path are
 * refused. Each test works in its own temporary directory, created before it and removed with its
 * contents afterwards; write puts files there and returns the path to load.
 */
#include "core/documentfile.h"
#include "rtfdocument_testing.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ostrevel {
namespace {

namespace fs = std::filesystem;

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel processes out of each
        // other's directory.
        dir_ = fs::temp_directory_path() /
               ("ostrevel-docfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
};

TEST_F(DocumentFileTest, readsEveryByteOfARegularFile) {
    // The explicit length carries the string past its NUL to all 8 bytes.
    const std::string bytes("\xC9\xCD\xBB\r\n\0\x1A\xFF", 8);
    const auto content = testing::loadFile(write("art.nfo", bytes));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->plainBytes, bytes);
}

TEST_F(DocumentFileTest, emptyFileOpens) {
    const auto content = testing::loadFile(write("empty.nfo", ""));
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->plainBytes.empty());
}

TEST_F(DocumentFileTest, largerThanOnePieceIsReadWhole) {
    const std::string bytes(40u << 20, 'q');
    EXPECT_EQ(testing::loadFile(write("big.nfo", bytes))->plainBytes.size(), bytes.size());
}

TEST_F(DocumentFileTest, nameWhoseBytesAreNotUtf8Opens) {
    const auto content = testing::loadFile(write("caf\xE9\xFF.nfo", "x"));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->plainBytes, "x");
}

TEST_F(DocumentFileTest, trailingBlankIsPartOfTheName) {
    // Only the name without the blank exists, so an open that trimmed the path would wrongly
    // succeed.
    write("a.nfo", "x");
    EXPECT_FALSE(ostrevel::DocumentFile::open((dir_ / "a.nfo ").string()));
}

TEST_F(DocumentFileTest, whatIsNotARegularFileFailsToOpen) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (dir_ / "sock").string();
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminator; the zeroed address and the one byte held back supply it.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The link points to itself, so resolving it can't reach a file.
    fs::create_symlink(dir_ / "loop", dir_ / "loop");

    // A plain blocking open of a FIFO for reading waits for a writer, and /dev/zero never ends, so
    // a hang here is a failure too.
    for (const std::string& path : {(dir_ / "missing.nfo").string(), dir_.string(), fifo,
                                    socketPath, std::string("/dev/zero"), std::string("/dev/null"),
                                    (dir_ / "loop").string(), std::string()})
        EXPECT_FALSE(ostrevel::DocumentFile::open(path)) << path;
    ::close(sock);
}

} // namespace
} // namespace ostrevel
