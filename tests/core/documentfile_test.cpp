#include "core/documentfile.h"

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

class DocumentFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ostrevel-docfile-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
};

TEST_F(DocumentFile, readsEveryByteOfARegularFile) {
    const std::string bytes("\xC9\xCD\xBB\r\n\0\x1A\xFF", 8);
    const FileContent content = readDocumentFile(write("art.nfo", bytes));
    EXPECT_EQ(content.status, ReadStatus::ok);
    EXPECT_EQ(content.text.bytes(), bytes);
}

TEST_F(DocumentFile, emptyFileOpens) {
    const FileContent content = readDocumentFile(write("empty.nfo", ""));
    EXPECT_EQ(content.status, ReadStatus::ok);
    EXPECT_TRUE(content.text.bytes().empty());
}

TEST_F(DocumentFile, largerThanOnePieceIsReadWhole) {
    const std::string bytes(40u << 20, 'q');
    EXPECT_EQ(readDocumentFile(write("big.nfo", bytes)).text.bytes().size(), bytes.size());
}

TEST_F(DocumentFile, nameWhoseBytesAreNotUtf8Opens) {
    const FileContent content = readDocumentFile(write("caf\xE9\xFF.nfo", "x"));
    EXPECT_EQ(content.status, ReadStatus::ok);
    EXPECT_EQ(content.text.bytes(), "x");
}

TEST_F(DocumentFile, trailingBlankIsPartOfTheName) {
    write("a.nfo", "x");
    EXPECT_EQ(readDocumentFile((dir_ / "a.nfo ").string()).status, ReadStatus::openFailed);
}

TEST_F(DocumentFile, whatIsNotARegularFileFailsToOpen) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (dir_ / "sock").string();
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(dir_ / "loop", dir_ / "loop");

    for (const std::string& path : {(dir_ / "missing.nfo").string(), dir_.string(), fifo,
                                    socketPath, std::string("/dev/zero"), std::string("/dev/null"),
                                    (dir_ / "loop").string(), std::string()}) {
        EXPECT_EQ(readDocumentFile(path).status, ReadStatus::openFailed) << path;
    }
    ::close(sock);
}

} // namespace
} // namespace ostrevel
