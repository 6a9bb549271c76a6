#pragma once

#include "rtfcodepage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrevel {

// Turns RTF text into UTF-8: 8-bit bytes by a code page, where a lead byte waits for the bytes
// that end its character, and \uN values, where a high surrogate waits for its low half.
// Whatever still waits when something else comes becomes U+FFFD.
class RtfTextDecoder {
public:
    void bytes(std::string_view bytes, CodePage& page, std::string& out);
    void byte(std::uint8_t byte, CodePage& page, std::string& out);
    // The parameter of \uN: a signed 16-bit number, negative values standing for N + 65536. In a
    // symbol font, the font's own codes stand for the characters it shows.
    void unicode(std::int32_t parameter, const CodePage& page, std::string& out);
    // A character that stands for itself (a symbol word, an escaped brace).
    void character(char32_t c, std::string& out);

    bool leadBytePending() const { return pendingBytes_ > 0; }
    bool pending() const { return leadBytePending() || pendingHighSurrogate_ != 0; }
    void flushLeadByte(std::string& out);
    void flush(std::string& out);
    // Forgets what waits, where nothing is shown.
    void discard();

private:
    void flushSurrogate(std::string& out);
    void decode(std::uint8_t byte, CodePage& page, std::string& out);

    // The bytes of a character begun: its lead byte and those after it so far.
    std::array<std::uint8_t, CodePage::kLongestSequence> pending_{};
    std::size_t pendingBytes_ = 0;
    char32_t pendingHighSurrogate_ = 0;
};

} // namespace ostrevel
