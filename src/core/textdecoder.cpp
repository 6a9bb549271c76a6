#include "textdecoder.h"

#include "cp437.h"
#include "utf16.h"
#include "utf8.h"
#include "windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace ostrevel {

namespace {

// Bytes of the longest UTF-8 character.
constexpr std::size_t kLongestUtf8 = 4;
// Bytes of the longest character below U+10000, U+FFFD among them.
constexpr std::size_t kLongestBmp = 3;

constexpr char32_t kLastCharacter = 0x10FFFF;

template <std::endian kOrder, std::size_t kWidth> char32_t unitAt(const char* at) {
    char32_t unit = 0;
    for (std::size_t i = 0; i < kWidth; ++i) {
        const std::size_t significance = kOrder == std::endian::little ? i : kWidth - 1 - i;
        unit |= char32_t{static_cast<unsigned char>(at[i])} << (8 * significance);
    }
    return unit;
}

char32_t utf32Character(char32_t value) {
    return value > kLastCharacter || utf16::isSurrogate(value) ? utf8::kReplacement : value;
}

// What a character of the saved text stood for: the CP437 glyph of the byte it was read from.
char32_t savedTwiceGlyph(char32_t character) {
    const auto byte = windows1252Byte(character);
    return byte ? cp437ToUnicode(*byte) : character;
}

// Latin-1 reads each byte from 0x80 up as the character of that number: U+0080-U+00FF, written
// in two bytes led by C2 or C3. Art saved twice is nearly all such characters.
constexpr std::uint8_t kFirstLatin1Lead = 0xC2;
constexpr std::uint8_t kLastLatin1Lead = 0xC3;

// The UTF-8 of the CP437 glyph of each byte from 0x80 up: every one of them is two or three bytes.
struct EncodedGlyph {
    std::array<char, kLongestBmp> bytes{};
    std::size_t length = 0;
};
const std::array<EncodedGlyph, 128> kUpperGlyphs = [] {
    std::array<EncodedGlyph, 128> glyphs;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        char* const begin = glyphs[i].bytes.data();
        const auto byte = static_cast<std::uint8_t>(kFirstUpperByte + i);
        glyphs[i].length =
            static_cast<std::size_t>(utf8::write(begin, cp437ToUnicode(byte)) - begin);
    }
    return glyphs;
}();

} // namespace

TextDecoder::TextDecoder(TextEncoding encoding) : encoding_(encoding) {
    if (encoding == TextEncoding::cp437 || encoding == TextEncoding::utf8)
        throw std::invalid_argument("CP437 and UTF-8 text is shown as its own bytes");
}

void TextDecoder::decode(std::string_view bytes, std::string& out) {
    // Room for the most the bytes can give, made once, then cut to what they gave.
    const std::size_t start = out.size();
    out.resize(start + mostOutput(bytes.size()));
    char* const end = decodeInto(bytes, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void TextDecoder::finish(std::string& out) {
    if (pendingSize_ > 0 || highSurrogate_ != 0)
        utf8::append(out, utf8::kReplacement);
    pendingSize_ = 0;
    highSurrogate_ = 0;
}

std::size_t TextDecoder::mostOutput(std::size_t inputSize) const {
    switch (encoding_) {
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
        // A unit gives at most three bytes, a pair of them four; one unit may begin with a byte
        // of the last piece, and a high surrogate waiting from it may show as U+FFFD.
        return kLongestBmp * ((inputSize + 1) / 2 + 1);
    case TextEncoding::utf32le:
    case TextEncoding::utf32be:
        return kLongestUtf8 * ((inputSize + 3) / 4);
    case TextEncoding::cp437SavedAsUtf8:
        // Every byte may be ill-formed and show as U+FFFD; the character the last piece cut has
        // room of its own.
        return kLongestBmp * inputSize + kLongestUtf8;
    case TextEncoding::cp437:
    case TextEncoding::utf8:
        break; // refused when constructed
    }
    return 0;
}

char* TextDecoder::decodeInto(std::string_view bytes, char* to) {
    switch (encoding_) {
    case TextEncoding::utf16le:
        return decodeUnits<std::endian::little, 2>(bytes, to);
    case TextEncoding::utf16be:
        return decodeUnits<std::endian::big, 2>(bytes, to);
    case TextEncoding::utf32le:
        return decodeUnits<std::endian::little, 4>(bytes, to);
    case TextEncoding::utf32be:
        return decodeUnits<std::endian::big, 4>(bytes, to);
    case TextEncoding::cp437SavedAsUtf8:
        return decodeSavedTwice(bytes, to);
    case TextEncoding::cp437:
    case TextEncoding::utf8:
        break; // refused when constructed
    }
    return to;
}

template <std::endian kOrder, std::size_t kWidth>
char* TextDecoder::decodeUnits(std::string_view bytes, char* to) {
    auto put = [&](char32_t unit, char* at) {
        if constexpr (kWidth == 2)
            return putUtf16(unit, at);
        else
            return utf8::write(at, utf32Character(unit));
    };
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(kWidth - pendingSize_, bytes.size());
        std::copy_n(bytes.data(), taken, pending_.data() + pendingSize_);
        pendingSize_ += taken;
        bytes.remove_prefix(taken);
        if (pendingSize_ < kWidth)
            return to;
        pendingSize_ = 0;
        to = put(unitAt<kOrder, kWidth>(pending_.data()), to);
    }
    const std::size_t whole = bytes.size() - bytes.size() % kWidth;
    for (std::size_t at = 0; at < whole; at += kWidth)
        to = put(unitAt<kOrder, kWidth>(bytes.data() + at), to);
    pendingSize_ = bytes.size() - whole;
    std::copy_n(bytes.data() + whole, pendingSize_, pending_.data());
    return to;
}

char* TextDecoder::putUtf16(char32_t unit, char* to) {
    if (highSurrogate_ != 0) {
        const char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (utf16::isLowSurrogate(unit))
            return utf8::write(to, utf16::joinSurrogates(high, unit));
        to = utf8::write(to, utf8::kReplacement); // a high surrogate that no low one followed
    }
    if (utf16::isHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return to;
    }
    return utf8::write(to, utf16::isLowSurrogate(unit) ? utf8::kReplacement : unit);
}

char* TextDecoder::decodeSavedTwice(std::string_view bytes, char* to) {
    std::size_t at = 0;
    if (pendingSize_ > 0) {
        // Complete the character the last piece cut: its bytes, then as many as it can take.
        const std::size_t before = pendingSize_;
        const std::size_t taken = std::min(pending_.size() - before, bytes.size());
        std::copy_n(bytes.data(), taken, pending_.data() + before);
        const utf8::Sequence s = utf8::next(std::string_view(pending_.data(), before + taken));
        if (s.cut) {
            pendingSize_ = before + taken;
            return to;
        }
        pendingSize_ = 0;
        to = utf8::write(to, savedTwiceGlyph(s.character));
        // The sequence holds at least the bytes that waited, as they were well-formed so far.
        at = static_cast<std::size_t>(s.length) - before;
    }
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            *to++ = bytes[at++];
            continue;
        }
        if (lead >= kFirstLatin1Lead && lead <= kLastLatin1Lead && at + 1 < bytes.size() &&
            utf8::isContinuation(bytes[at + 1])) {
            const char32_t byte = utf8::decodeWellFormed(bytes.data() + at);
            const EncodedGlyph& glyph = kUpperGlyphs[byte - kFirstUpperByte];
            // All three bytes, whatever the length: the room made for three bytes a byte of input
            // holds them.
            std::copy_n(glyph.bytes.data(), glyph.bytes.size(), to);
            to += glyph.length;
            at += 2;
            continue;
        }
        const utf8::Sequence s = utf8::next(bytes.substr(at));
        if (s.cut) {
            pendingSize_ = bytes.size() - at;
            std::copy_n(bytes.data() + at, pendingSize_, pending_.data());
            break;
        }
        to = utf8::write(to, savedTwiceGlyph(s.character));
        at += static_cast<std::size_t>(s.length);
    }
    return to;
}

} // namespace ostrevel
