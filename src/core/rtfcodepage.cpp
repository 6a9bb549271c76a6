#include "rtfcodepage.h"

#include "codepagetables.h"
#include "cp437.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <optional>
#include <span>
#include <string_view>

namespace ostrevel {

namespace {

// What iconv writes for one character: UTF-32 in a fixed byte order, without a byte order mark.
constexpr const char* kUnicodeEncoding = "UTF-32LE";
constexpr std::size_t kUtf32Size = 4;

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The code pages a document may name: Windows' ANSI and OEM ones, the Mac's, ISO 8859, KOI8,
// the Unix multi-byte forms and UTF-8, by their Windows numbers.
// clang-format off
constexpr std::array kKnownCodePages = {
    // DOS
    kCodePageOem, 708, 709, 710, 711, 720, 737, 775, kCodePageOemLatin, 852, 855, 857, 858, 860,
    861, 862, 863, 864, 865, 866, 869,
    // Windows
    819, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361,
    // Mac
    kCodePageMacRoman, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10010, 10017, 10021,
    10029, 10079, 10081, 10082,
    // KOI8, ISO 8859, EUC
    20866, 21866, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605,
    51932, 51936, 51949,
    // Unicode and China's national standard, whose characters take up to four bytes
    54936, kCodePageUtf8,
};
// clang-format on

// Code pages read by another one's table, because neither the C library nor we have their own.
int tableCodePage(int codePage) {
    switch (codePage) {
    case 709:       // ASMO 449+
    case 710:       // transparent Arabic
    case 711:       // Nafitha Arabic
        return 720; // the DOS Arabic page they share their letters with
    case 10005:
        return 1255; // Mac Hebrew has the Windows page's letters at 0xE0-0xFA
    case 10021:
        return 874; // Mac Thai, like Windows Thai, is TIS-620 with extras
    default:
        return codePage;
    }
}

std::string iconvName(int codePage) {
    // Windows numbers ISO-8859-1 to ISO-8859-15 from 28591 on.
    constexpr int kIsoFirst = 28591;
    constexpr int kIsoLast = 28605;
    switch (codePage) {
    case 708:
        return "ASMO-708";
    case 819:
        return "ISO-8859-1";
    case kCodePageMacRoman:
        return "MACINTOSH";
    // The Mac's CJK code pages are the national double-byte sets (in the forms below) with a few
    // single bytes of their own, set apart in CodePage's constructor. Its Japanese maps the JIS
    // punctuation the way Shift-JIS does, not the way Windows' 932 does.
    case 10001:
        return "SHIFT_JIS";
    case 10002:
        return "BIG5";
    case 10003:
    case 51949:
        return "EUC-KR";
    case 10008:
    case 51936:
        return "EUC-CN";
    case 10007:
        return "MAC-CYRILLIC";
    case 10017:
        return "MAC-UK";
    case 10029:
        return "MAC-CENTRALEUROPE";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 51932:
        return "EUC-JP";
    case 54936:
        return "GB18030";
    default:
        if (codePage >= kIsoFirst && codePage <= kIsoLast)
            return "ISO-8859-" + std::to_string(codePage - kIsoFirst + 1);
        return "CP" + std::to_string(codePage);
    }
}

struct SingleByte {
    std::uint8_t byte;
    char32_t codePoint;
};

// The single bytes the Mac adds to its Chinese and Japanese double-byte sets: Japanese and
// traditional Chinese put the backslash at 0x80, simplified Chinese a u with diaeresis.
constexpr SingleByte kMacJapaneseAndTraditionalChineseSingles[] = {
    {0x80, U'\\'}, {0xA0, U'\u00A0'}, {0xFD, U'\u00A9'}, {0xFE, U'\u2122'}, {0xFF, U'\u2026'}};
constexpr SingleByte kMacSimplifiedChineseSingles[] = {
    {0x80, U'\u00FC'}, {0xA0, U'\u00A0'}, {0xFD, U'\u00A9'}, {0xFE, U'\u2122'}, {0xFF, U'\u2026'}};

std::span<const SingleByte> macSingles(int codePage) {
    switch (codePage) {
    case 10001:
    case 10002:
        return kMacJapaneseAndTraditionalChineseSingles;
    case 10008:
        return kMacSimplifiedChineseSingles;
    default:
        return {};
    }
}

// UTF-8's character from its lead byte and those after it: kLeadByte while more must come.
char32_t utf8Character(std::span<const std::uint8_t> bytes) {
    const std::uint8_t lead = bytes[0];
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range rules out overlong forms, surrogates and values beyond Unicode.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF))
            return CodePage::kInvalidSequence;
        c = c << 6 | (b & 0x3F);
    }
    return bytes.size() < length ? CodePage::kLeadByte : c;
}

} // namespace

int codePageForCharset(int charset, int documentCodePage) {
    switch (charset) {
    // The Mac's charsets.
    case 77:
        return kCodePageMacRoman;
    case 78:
        return 10001; // Shift-JIS
    case 79:
        return 10003; // Korean
    case 80:
        return 10008; // simplified Chinese
    case 81:
        return 10002; // traditional Chinese
    case 82:
        return 1361; // Johab: the Mac had no code page of its own for it
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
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
    case 177: // Hebrew
        return 1255;
    case 178: // Arabic
    case 179: // traditional Arabic
    case 180: // Arabic user
        return 1256;
    case 181: // Hebrew user
        return 1255;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 0: // ANSI is Windows' Western page, whatever page the document names
        return kCodePageAnsiLatin;
    case 254: // PC 437
    case 255:
        return kCodePageOem;
    default:
        // 1 (default), 2 (symbol: its glyphs are the font's own, so the bytes are shown as the
        // document's code page reads them) and anything unknown.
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
        if (c >= 0xD800 && c <= 0xDFFF)
            c = utf8::kReplacement; // a lone surrogate has no UTF-8 form
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= kLastCodePoint) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        appendUtf8(out, utf8::kReplacement);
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
        if (handle == reinterpret_cast<iconv_t>(-1))
            return nullptr;
        return std::unique_ptr<Converter>(new Converter(handle));
    }

    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts a whole byte sequence that should make exactly one character.
    Conversion convert(std::string_view bytes) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in[kLongestSequence];
        bytes.copy(in, sizeof in);
        char* inPointer = in;
        std::size_t inLeft = bytes.size();
        char out[4 * kUtf32Size];
        char* outPointer = out;
        std::size_t outLeft = sizeof out;
        if (iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1))
            return {errno == EINVAL ? Result::incomplete : Result::invalid, 0};
        // Stateful converters may hold a character back until they are flushed.
        iconv(handle_, nullptr, nullptr, &outPointer, &outLeft);
        if (static_cast<std::size_t>(outPointer - out) < kUtf32Size)
            return {Result::invalid, 0};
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
    for (char32_t b = 0; b < 0x80; ++b)
        singles_[b] = b;
    if (number == kCodePageOem) {
        // The project's own table, so NFO art reads the same here as in plain text.
        for (int b = 0x80; b < 0x100; ++b)
            singles_[b] = cp437ToUnicode(static_cast<std::uint8_t>(b));
        return;
    }
    if (number == kCodePageUtf8) {
        utf8_ = true;
        for (int b = 0x80; b < 0x100; ++b)
            singles_[b] = b >= 0xC2 && b <= 0xF4 ? kLeadByte : utf8::kReplacement;
        return;
    }
    number = tableCodePage(number);
    if (const UpperHalf* table = upperHalfTable(number)) {
        for (int b = 0x80; b < 0x100; ++b)
            singles_[b] = (*table)[b - 0x80];
        return;
    }
    converter_ = Converter::open(number);
    if (!converter_)
        converter_ = Converter::open(kCodePageAnsiLatin);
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
            singles_[b] = utf8::kReplacement;
            break;
        }
    }
    for (const SingleByte& single : macSingles(number))
        singles_[single.byte] = single.codePoint;
}

CodePage::CodePage(SymbolFont font) : symbolFont_(font) {
    for (int b = 0; b < 0x100; ++b)
        singles_[b] = symbolFontCharacter(font, static_cast<std::uint8_t>(b));
}

CodePage::~CodePage() = default;

char32_t CodePage::decodeUnicode(char32_t c) const {
    if (readsAscii() && c >= kFirstSymbolFontCode && c <= kLastSymbolFontCode)
        return singles_[c - kSymbolFontCodeBase];
    return c;
}

char32_t CodePage::decodePair(std::uint8_t lead, std::uint8_t trail) {
    std::unique_ptr<Row>& row = rows_[lead];
    if (!row) {
        row = std::make_unique<Row>();
        for (int t = 0; t < 0x100; ++t) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(t)};
            const Converter::Conversion conversion =
                converter_ ? converter_->convert(std::string_view(pair, 2))
                           : Converter::Conversion{Converter::Result::invalid, 0};
            switch (conversion.result) {
            case Converter::Result::character:
                (*row)[t] = conversion.codePoint;
                break;
            case Converter::Result::incomplete:
                (*row)[t] = kLeadByte;
                break;
            case Converter::Result::invalid:
                (*row)[t] = kInvalidSequence;
                break;
            }
        }
    }
    return (*row)[trail];
}

char32_t CodePage::decodeSequence(std::span<const std::uint8_t> bytes) {
    if (utf8_)
        return utf8Character(bytes);
    if (bytes.size() == 2)
        return decodePair(bytes[0], bytes[1]);
    if (!converter_ || bytes.size() > kLongestSequence)
        return kInvalidSequence;
    const Converter::Conversion conversion = converter_->convert(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    switch (conversion.result) {
    case Converter::Result::character:
        return conversion.codePoint;
    case Converter::Result::incomplete:
        return kLeadByte;
    case Converter::Result::invalid:
        break;
    }
    return kInvalidSequence;
}

CodePage& CodePageCache::get(int number) {
    if (last_ != nullptr && number == lastNumber_)
        return *last_;
    const int asked = number;
    // Only the code pages Windows text can be in are opened; any other number reads as 1252. So a
    // document that names thousands of numbers opens a handful of converters, not thousands.
    if (std::find(kKnownCodePages.begin(), kKnownCodePages.end(), number) == kKnownCodePages.end())
        number = kCodePageAnsiLatin;
    thread_local std::map<int, std::unique_ptr<CodePage>> pages;
    std::unique_ptr<CodePage>& page = pages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
    lastNumber_ = asked;
    last_ = page.get();
    return *page;
}

CodePage& CodePageCache::get(SymbolFont font) {
    thread_local std::map<SymbolFont, std::unique_ptr<CodePage>> symbolFonts;
    std::unique_ptr<CodePage>& page = symbolFonts[font];
    if (!page)
        page = std::make_unique<CodePage>(font);
    return *page;
}

} // namespace ostrevel
