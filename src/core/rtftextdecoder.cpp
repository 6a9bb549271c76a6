#include "rtftextdecoder.h"

#include "rtfcodepage.h"
#include "rtfkeywords.h"
#include "rtfscan.h"
#include "utf16.h"

#include <span>
#include <utility>

namespace ostrevel {

void RtfTextDecoder::bytes(std::string_view bytes, CodePage& page, std::string& out) {
    if (bytes.empty())
        return;
    flushSurrogate(out);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A waiting lead byte may take an ASCII byte as the end of its character, and a page that
        // reads ASCII may map it elsewhere, so both cases go byte by byte.
        if (!leadBytePending() && !page.readsAscii()) {
            // Runs of ASCII go over as they are.
            const std::size_t start = i;
            i = asciiEnd(bytes, i);
            out.append(bytes.data() + start, i - start);
            if (i == bytes.size())
                return;
        }
        decode(static_cast<std::uint8_t>(bytes[i]), page, out);
        ++i;
    }
}

void RtfTextDecoder::byte(std::uint8_t byte, CodePage& page, std::string& out) {
    flushSurrogate(out);
    decode(byte, page, out);
}

void RtfTextDecoder::decode(std::uint8_t byte, CodePage& page, std::string& out) {
    if (leadBytePending()) {
        pending_[pendingBytes_++] = byte;
        const char32_t c = page.decodeSequence(std::span(pending_.data(), pendingBytes_));
        // A full array without a character counts as a failed sequence, so pendingBytes_ restarts
        // at 0 instead of running past the end.
        if (c == CodePage::kLeadByte && pendingBytes_ < pending_.size())
            return; // the character goes on
        pendingBytes_ = 0;
        if (c != CodePage::kLeadByte && c != CodePage::kInvalidSequence) {
            appendUtf8(out, c);
            return;
        }
        appendUtf8(out, utf8::kReplacement);
        if (byte >= 0x80)
            return; // the bytes are lost
        // An ASCII byte that ends no character is read by itself.
    }
    if (byte < 0x80 && !page.readsAscii()) {
        out.push_back(static_cast<char>(byte));
        return;
    }
    const char32_t c = page.decodeByte(byte);
    if (c == CodePage::kLeadByte) {
        pending_[0] = byte;
        pendingBytes_ = 1;
    } else {
        appendUtf8(out, c);
    }
}

void RtfTextDecoder::unicode(std::int32_t parameter, const CodePage& page, std::string& out) {
    flushLeadByte(out);
    // -3913 becomes 61623 (U+F0B7); below -65536 the sum is still negative and gives U+FFFD.
    const std::int64_t value = parameter < 0 ? parameter + kUnicodeWrap : parameter;
    const char32_t c =
        value < 0 ? utf8::kReplacement : page.decodeUnicode(static_cast<char32_t>(value));
    if (utf16::isHighSurrogate(c)) {
        flushSurrogate(out);
        pendingHighSurrogate_ = c;
        return;
    }
    if (utf16::isLowSurrogate(c) && pendingHighSurrogate_ != 0) {
        appendUtf8(out, utf16::joinSurrogates(std::exchange(pendingHighSurrogate_, 0), c));
        return;
    }
    flushSurrogate(out);
    appendUtf8(out, c); // a lone low surrogate, or a value beyond Unicode, becomes U+FFFD
}

void RtfTextDecoder::character(char32_t c, std::string& out) {
    flush(out);
    appendUtf8(out, c);
}

void RtfTextDecoder::flushLeadByte(std::string& out) {
    if (leadBytePending()) {
        pendingBytes_ = 0;
        appendUtf8(out, utf8::kReplacement); // a character that its bytes did not end
    }
}

void RtfTextDecoder::flushSurrogate(std::string& out) {
    if (pendingHighSurrogate_ != 0) {
        pendingHighSurrogate_ = 0;
        appendUtf8(out, utf8::kReplacement); // a high surrogate that no low one followed
    }
}

void RtfTextDecoder::flush(std::string& out) {
    flushLeadByte(out);
    flushSurrogate(out);
}

void RtfTextDecoder::discard() {
    pendingBytes_ = 0;
    pendingHighSurrogate_ = 0;
}

} // namespace ostrevel
