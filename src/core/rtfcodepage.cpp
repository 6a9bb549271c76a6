#include "rtfcodepage.h"

#include "cp437.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <optional>
#include <string_view>

namespace ostrevel {

namespace {

// What iconv writes for one character: UTF-32 in a fixed byte order, without a byte order mark.
constexpr const char* kUnicodeEncoding = "UTF-32LE";
constexpr std::size_t kUtf32Size = 4;

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The Windows code pages (ANSI, OEM and Mac Roman) that a document may name.
constexpr std::array kKnownCodePages = {
    kCodePageOem,
    720,
    737,
    775,
    kCodePageOemLatin,
    852,
    855,
    857,
    860,
    861,
    862,
    863,
    864,
    865,
    866,
    869,
    874,
    932,
    936,
    949,
    950,
    1250,
    1251,
    1252,
    1253,
    1254,
    1255,
    1256,
    1257,
    1258,
    1361,
    kCodePageMacRoman,
};

std::string iconvName(int codePage) {
    if (codePage == kCodePageMacRoman) {
        return "MACINTOSH";
    }
    return "CP" + std::to_string(codePage);
}

} // namespace

int codePageForCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 77:
        return kCodePageMacRoman;
    case 128:
        return 932; // Shift-JIS
    case 129:
        return 949; // Korean
    case 130:
        return 1361; // Johab
    case 134:
        return 936; // simplified Chinese
    case 136:
        return 950; // traditional Chinese
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return kCodePageOem;
    default:
        // 0 (ANSI), 1 (default) and 2 (symbol: its glyphs are the font's own, so the bytes are
        // shown as the document's code page reads them) and anything unknown.
        return documentCodePage;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacementCharacter; // a lone surrogate has no UTF-8 form
        }
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= kLastCodePoint) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        appendUtf8(out, kReplacementCharacter);
    }
}

// One iconv descriptor from a code page to UTF-32, closed with its owner.
class CodePage::Converter {
public:
    enum class Result { character, incomplete, invalid };
    struct Conversion {
        Result result;
        char32_t codePoint;
    };

    static std::unique_ptr<Converter> open(int codePage) {
        const iconv_t handle = iconv_open(kUnicodeEncoding, iconvName(codePage).c_str());
        if (handle == reinterpret_cast<iconv_t>(-1)) {
            return nullptr;
        }
        return std::unique_ptr<Converter>(new Converter(handle));
    }

    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts a whole byte sequence that should make exactly one character.
    Conversion convert(std::string_view bytes) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in[2];
        bytes.copy(in, sizeof in);
        char* inPointer = in;
        std::size_t inLeft = bytes.size();
        char out[4 * kUtf32Size];
        char* outPointer = out;
        std::size_t outLeft = sizeof out;
        if (iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) {
            return {errno == EINVAL ? Result::incomplete : Result::invalid, 0};
        }
        // Stateful converters may hold a character back until they are flushed.
        iconv(handle_, nullptr, nullptr, &outPointer, &outLeft);
        if (static_cast<std::size_t>(outPointer - out) < kUtf32Size) {
            return {Result::invalid, 0};
        }
        const auto byte = [&out](std::size_t i) {
            return static_cast<char32_t>(static_cast<unsigned char>(out[i]));
        };
        const char32_t c = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        return {c <= kLastCodePoint ? Result::character : Result::invalid, c};
    }

private:
    explicit Converter(iconv_t handle) : handle_(handle) {}

    iconv_t handle_;
};

CodePage::CodePage(int number) {
    for (char32_t b = 0; b < 0x80; ++b) {
        singles_[b] = b;
    }
    if (number == kCodePageOem) {
        // The project's own table, so NFO art reads the same here as in plain text.
        for (int b = 0x80; b < 0x100; ++b) {
            singles_[b] = cp437ToUnicode(static_cast<std::uint8_t>(b));
        }
        return;
    }
    converter_ = Converter::open(number);
    if (!converter_) {
        converter_ = Converter::open(kCodePageAnsiLatin);
    }
    for (int b = 0x80; b < 0x100; ++b) {
        if (!converter_) {
            singles_[b] = static_cast<char32_t>(b); // no converters at all: read as Latin-1
            continue;
        }
        const char byte = static_cast<char>(b);
        const Converter::Conversion conversion = converter_->convert(std::string_view(&byte, 1));
        switch (conversion.result) {
        case Converter::Result::character:
            singles_[b] = conversion.codePoint;
            break;
        case Converter::Result::incomplete:
            singles_[b] = kLeadByte;
            break;
        case Converter::Result::invalid:
            singles_[b] = kReplacementCharacter;
            break;
        }
    }
}

CodePage::~CodePage() = default;

char32_t CodePage::decodePair(std::uint8_t lead, std::uint8_t trail) {
    std::unique_ptr<Row>& row = rows_[lead];
    if (!row) {
        row = std::make_unique<Row>();
        for (int t = 0; t < 0x100; ++t) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(t)};
            const Converter::Conversion conversion =
                converter_ ? converter_->convert(std::string_view(pair, 2))
                           : Converter::Conversion{Converter::Result::invalid, 0};
            (*row)[t] = conversion.result == Converter::Result::character ? conversion.codePoint
                                                                          : kInvalidPair;
        }
    }
    return (*row)[trail];
}

CodePage& CodePageCache::get(int number) {
    // Only the code pages Windows text can be in are opened; any other number reads as 1252. So a
    // document that names thousands of numbers opens a handful of converters, not thousands.
    if (std::find(kKnownCodePages.begin(), kKnownCodePages.end(), number) ==
        kKnownCodePages.end()) {
        number = kCodePageAnsiLatin;
    }
    thread_local std::map<int, std::unique_ptr<CodePage>> pages;
    std::unique_ptr<CodePage>& page = pages[number];
    if (!page) {
        page = std::make_unique<CodePage>(number);
    }
    return *page;
}

} // namespace ostrevel
