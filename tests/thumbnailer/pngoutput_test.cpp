// The picture reaches its output whole or not at all, and nothing else is left in the folder.
#include "pngoutput.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with what it holds.
class Folder {
public:
    // mkdtemp() swaps the six X's for a unique ending in place, so the pattern is a string that
    // can be written to and is passed through data(). The path is stored only on success.
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "ostrevel-png.XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~Folder() { fs::remove_all(path_); }
    // Two copies would share one folder, and the first destroyed would remove it from under the
    // other.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return path_; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to let two listings be compared
        // with ==.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    fs::path path_;
};

// White and grey on black, and a colour unless the picture is to be grey only.
QImage picture(bool grey = false) {
    QImage image(3, 2, QImage::Format_RGB32);
    // A new QImage holds no defined pixels, so it is filled before single ones are set.
    image.fill(Qt::black);
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(0, 1, qRgb(85, 85, 85));
    // Red 170, green 85 and blue 0 differ, so this one pixel keeps the picture from being grey.
    if (!grey)
        image.setPixel(2, 1, qRgb(170, 85, 0));
    return image;
}

TEST(PngOutput, readsBackAsThePictureInColourOrGrey) {
    for (const bool grey : {false, true}) {
        const Folder folder;
        const std::string path = (folder.path() / "thumbnail.png").string();
        std::string error;
        ASSERT_TRUE(thumbnailer::writePng(picture(grey), path, error)) << error;
        // Images of different formats are unequal, and a grey PNG may be read back in a grey
        // format. Both sides are therefore compared in RGB32.
        EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
                  picture(grey))
            << (grey ? "grey" : "colour");
    }
}

TEST(PngOutput, isTheUsersAloneAndAloneInItsFolder) {
    const Folder folder;
    const std::string path = (folder.path() / "thumbnail.png").string();
    std::string error;
    ASSERT_TRUE(thumbnailer::writePng(picture(), path, error)) << error;
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits. 0600 then
    // means reading and writing for the owner and nothing for others.
    EXPECT_EQ(status.st_mode & 07777, 0600U);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"thumbnail.png"});
}

TEST(PngOutput, replacesWhatTheOutputHeld) {
    const Folder folder;
    const std::string path = (folder.path() / "thumbnail.png").string();
    // The unnamed stream closes at the end of this statement, so its text is on disk before
    // writePng() runs.
    std::ofstream(path) << "made empty by the file manager, or an old picture";
    std::string error;
    ASSERT_TRUE(thumbnailer::writePng(picture(), path, error)) << error;
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
              picture());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"thumbnail.png"});
}

TEST(PngOutput, aBareNameGoesToTheCurrentFolder) {
    const Folder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    std::string error;
    // The result is kept and checked after the folder is changed back. A failed ASSERT leaves the
    // test at once, and the whole process would stay in a folder about to be removed.
    const bool written = thumbnailer::writePng(picture(), "thumbnail.png", error);
    fs::current_path(before);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"thumbnail.png"});
}

struct FailureCase {
    const char* name;
    const char* output; // under the test's folder
    const char* made;   // a folder made there first, or nullptr
};

// GoogleTest finds this by its argument type, and PrintToStringParamName() makes the test's name
// from it. Names in the table must therefore be unique and hold letters, digits and underscores
// only.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

const FailureCase kFailures[] = {
    {"folder_missing", "missing/thumbnail.png", nullptr},
    {"output_is_a_folder", "thumbnail.png", "thumbnail.png"},
    {"folder_is_a_file", "file/thumbnail.png", nullptr},
};

class PngOutputFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(PngOutputFailure, leavesNothingBehind) {
    const Folder folder;
    const FailureCase& c = GetParam();
    std::ofstream(folder.path() / "file") << "a file, no folder";
    if (c.made)
        fs::create_directory(folder.path() / c.made);
    // Listed after the case's own file and folder are made, so that only what writePng() adds or
    // removes shows as a difference.
    const std::vector<std::string> before = folder.names();
    std::string error;
    EXPECT_FALSE(thumbnailer::writePng(picture(), (folder.path() / c.output).string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.names(), before);
    // The listing above doesn't look inside folders, so one made at the output's path is checked
    // for leftovers here.
    EXPECT_TRUE(!c.made || fs::is_empty(folder.path() / c.made));
}

INSTANTIATE_TEST_SUITE_P(Table, PngOutputFailure, testing::ValuesIn(kFailures),
                         testing::PrintToStringParamName());

} // namespace
