#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrevel {

// What the tokenizer finds in an RTF stream, in order. It gives no token a meaning: that is the
// listener's job, so the splitting can be tested with a listener that only records.
class RtfTokenListener {
public:
    virtual ~RtfTokenListener() = default;

    virtual void groupStart() = 0;
    virtual void groupEnd() = 0;
    // A control word's letters and its parameter, if it has one (clamped to 32 bits).
    virtual void controlWord(std::string_view word, std::optional<std::int32_t> parameter) = 0;
    // A backslash and one character that is not a letter: \\ \{ \} \~ \- \_ \* ... A backslash
    // before a line feed or carriage return arrives as that character.
    virtual void controlSymbol(char symbol) = 0;
    // \'hh
    virtual void hexByte(std::uint8_t byte) = 0;
    // Literal bytes, never empty, without carriage returns and line feeds (RTF ignores them).
    virtual void text(std::string_view bytes) = 0;
    // The raw bytes that follow \binN.
    virtual void binaryData(std::string_view bytes) = 0;
};

// The first fault met; the tokenizer reads on past every fault.
enum class RtfTokenizerError {
    none,
    endInsideGroup,  // the input ended before every group was closed
    badHexEscape,    // \' not followed by two hex digits
    truncatedBinary, // \binN announced more bytes than are left
};

// Splits the input into tokens for the listener, in one pass without recursion. The document is
// the first group: tokenizing stops where it closes.
RtfTokenizerError tokenizeRtf(std::string_view input, RtfTokenListener& listener);

} // namespace ostrevel
