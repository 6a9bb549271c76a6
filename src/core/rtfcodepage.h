#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ostrevel {

// Windows code page numbers that RTF names.
constexpr int kCodePageAnsiLatin = 1252; // \ansi, and the default when a file names none
constexpr int kCodePageOem = 437;        // \pc and the OEM charset: the NFO code page
constexpr int kCodePageOemLatin = 850;   // \pca
constexpr int kCodePageMacRoman = 10000; // \mac and the Mac charset

// The code page of a font's \fcharsetN; charsets that name none use the document's.
int codePageForCharset(int charset, int documentCodePage);

// Appends the code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Turns the bytes of one code page into code points. Single bytes come from a table filled once;
// in double-byte code pages each lead byte's row of pairs is filled the first time it is met.
class CodePage {
public:
    // Results of decodeByte and decodePair beside real code points.
    static constexpr char32_t kLeadByte = 0xFFFFFFFF;    // needs a trail byte
    static constexpr char32_t kInvalidPair = 0xFFFFFFFE; // lead and trail make no character

    // A code page that the C library cannot convert falls back to 1252.
    explicit CodePage(int number);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // Bytes below 0x80 are ASCII in every code page RTF uses.
    char32_t decodeByte(std::uint8_t byte) const { return singles_[byte]; }
    char32_t decodePair(std::uint8_t lead, std::uint8_t trail);

private:
    class Converter;
    using Row = std::array<char32_t, 256>;

    std::array<char32_t, 256> singles_{};
    std::unique_ptr<Converter> converter_;
    std::array<std::unique_ptr<Row>, 256> rows_;
};

// The code pages a thread's documents use, each opened once for the thread's life: filling a
// table costs a conversion for every byte value, more than reading a small document.
class CodePageCache {
public:
    CodePage& get(int number);
};

} // namespace ostrevel
