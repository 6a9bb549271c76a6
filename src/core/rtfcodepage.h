#pragma once

#include "symbolfonts.h"
#include "utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace ostrevel {

// Code page numbers that RTF names.
constexpr int kCodePageAnsiLatin = 1252; // \ansi, and the default when a file names none
constexpr int kCodePageOem = 437;        // \pc and the OEM charset: the NFO code page
constexpr int kCodePageOemLatin = 850;   // \pca
constexpr int kCodePageMacRoman = 10000; // \mac and the Mac charset
constexpr int kCodePageUtf8 = 65001;

// The code page of a font's \fcharsetN; charsets that name none use the document's.
int codePageForCharset(int charset, int documentCodePage);

// Appends the code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// Turns the bytes of one code page into code points. Single bytes come from a table filled once;
// in multi-byte code pages each lead byte's row of pairs is filled the first time it is met, and
// the rare longer characters (UTF-8, GB18030) are converted as they come.
class CodePage {
public:
    // Results of decodeByte and decodePair beside real code points.
    static constexpr char32_t kLeadByte = 0xFFFFFFFF;        // needs another byte
    static constexpr char32_t kInvalidSequence = 0xFFFFFFFE; // the bytes make no character
    // The most bytes one character takes in any code page.
    static constexpr std::size_t kLongestSequence = 4;

    // A code page that neither a table of ours nor the C library can read falls back to 1252.
    explicit CodePage(int number);
    // A symbol font's bytes, every one of them, ASCII too.
    explicit CodePage(SymbolFont font);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // Bytes below 0x80 are ASCII in every code page RTF uses; only symbol fonts read them.
    bool readsAscii() const { return symbolFont_ != SymbolFont::none; }
    char32_t decodeByte(std::uint8_t byte) const { return singles_[byte]; }
    // A \uN character: a symbol font's own codes are its bytes.
    char32_t decodeUnicode(char32_t c) const;
    // A lead byte and the bytes after it, two or more.
    char32_t decodeSequence(std::span<const std::uint8_t> bytes);

private:
    class Converter;
    using Row = std::array<char32_t, 256>;

    char32_t decodePair(std::uint8_t lead, std::uint8_t trail);

    std::array<char32_t, 256> singles_{};
    SymbolFont symbolFont_ = SymbolFont::none;
    bool utf8_ =
        false; // read by our own decoder: its characters of three and four bytes are common
    std::unique_ptr<Converter> converter_;
    std::array<std::unique_ptr<Row>, 256> rows_;
};

// The code pages a thread's documents use, each opened once for the thread's life: filling a
// table costs a conversion for every byte value, more than reading a small document. A reader
// asks for the same code page again and again (for every piece of a font table's text), so the
// one asked for last is kept at hand.
class CodePageCache {
public:
    CodePage& get(int number);
    CodePage& get(SymbolFont font);

private:
    int lastNumber_ = 0;
    CodePage* last_ = nullptr;
};

} // namespace ostrevel
