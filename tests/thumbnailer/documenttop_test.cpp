// What a thumbnail reads of a document: its top only, in the encoding the viewer reads it in.
#include "core/bytesource.h"
#include "documenttop.h"

#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <string>

namespace {

// Bytes in memory that count how many of them were read.
class CountedSource final : public ostrevel::ByteSource {
public:
    CountedSource(std::string bytes, std::size_t& read) : bytes_(std::move(bytes)), read_(read) {}
    std::uint64_t expectedSize() const override { return bytes_.expectedSize(); }
    std::size_t read(std::span<char> room) override {
        const std::size_t got = bytes_.read(room);
        read_ += got;
        return got;
    }
    bool ended() const override { return bytes_.ended(); }

private:
    ostrevel::MemorySource bytes_;
    std::size_t& read_;
};

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

TEST(DocumentTop, ofALargeFileReadsOnlyItsTop) {
    std::size_t read = 0;
    const std::string line = repeated("\xDB", 79) + "\r\n";
    const thumbnailer::DocumentTop top =
        thumbnailer::readTop(std::make_unique<CountedSource>(repeated(line, 20000), read));
    EXPECT_LE(read, thumbnailer::kTopBytes);
    ASSERT_FALSE(top.rich);
    ASSERT_GE(top.plain->lineCount(), 50U);
    EXPECT_EQ(top.plain->line(49), line.substr(0, 79));
}

TEST(DocumentTop, ofUtf16ArtHoldsFortyNineRowsOfFourHundredBlocks) {
    // Little-endian with its mark: each block U+2588 is 88 25, each line end 0D 00 0A 00.
    const std::string row = repeated(std::string("\x88\x25", 2), 400) + std::string("\r\0\n\0", 4);
    const thumbnailer::DocumentTop top = thumbnailer::readTop(
        std::make_unique<ostrevel::MemorySource>("\xFF\xFE" + repeated(row, 60)));
    ASSERT_FALSE(top.rich);
    ASSERT_GT(top.plain->lineCount(), 49U);
    for (std::size_t line = 0; line < 49; ++line)
        EXPECT_EQ(top.plain->line(line), repeated("\xE2\x96\x88", 400)) << "line " << line;
}

TEST(DocumentTop, ofRichTextSaysSo) {
    const thumbnailer::DocumentTop top =
        thumbnailer::readTop(std::make_unique<ostrevel::MemorySource>("{\\rtf1\\ansi art}"));
    EXPECT_TRUE(top.rich);
    EXPECT_EQ(top.plain, nullptr);
}

} // namespace
