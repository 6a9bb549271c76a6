#pragma once

#include <cstddef>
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
    // A run of text that the input brings in several pieces may arrive in several calls.
    virtual void text(std::string_view bytes) = 0;
    // The raw bytes that follow \binN, possibly in several calls.
    virtual void binaryData(std::string_view bytes) = 0;
};

// The first fault met; the tokenizer reads on past every fault.
enum class RtfTokenizerError {
    none,
    endInsideGroup,  // the input ended before every group was closed
    badHexEscape,    // \' not followed by two hex digits
    truncatedBinary, // \binN announced more bytes than are left
};

// Splits RTF into tokens for the listener, in one pass without recursion. The input may come in
// pieces of any size: a token cut by a piece boundary is completed by the next piece, so the
// tokens are the same however the input is cut. The document is the first group: tokenizing
// stops where it closes.
class RtfTokenizer {
public:
    explicit RtfTokenizer(RtfTokenListener& listener) : listener_(listener) {}

    void feed(std::string_view piece);
    // The input has ended: a token still open is completed as the end of input completes it.
    RtfTokenizerError finish();
    // The document's group has closed; what follows is not read.
    bool documentEnded() const { return ended_; }

private:
    enum class State : std::uint8_t {
        between,   // between tokens, or in literal text
        backslash, // after a backslash
        word,      // in a control word's letters
        sign,      // after a control word's letters and a '-'
        digits,    // in a control word's parameter
        hex,       // after \' and hexDigits_ hex digits
        binary,    // inside the bytes of \binN
    };

    std::size_t between(std::string_view piece, std::size_t pos);
    std::size_t afterBackslash(std::string_view piece, std::size_t pos);
    std::size_t wordLetters(std::string_view piece, std::size_t pos);
    std::size_t afterSign(std::string_view piece, std::size_t pos);
    std::size_t parameterDigits(std::string_view piece, std::size_t pos);
    std::size_t hexDigits(std::string_view piece, std::size_t pos);
    std::size_t binaryBytes(std::string_view piece, std::size_t pos);
    // Emits the control word read so far; a blank right after it is its delimiter.
    void endWord(bool hasParameter);
    void fault(RtfTokenizerError error);

    // Words longer than this are unknown to every reader; their letters beyond it are dropped, so
    // a word a megabyte long costs no memory. No RTF word comes close.
    static constexpr std::size_t kKeptLetters = 40;

    RtfTokenListener& listener_;
    State state_ = State::between;
    std::size_t depth_ = 0;
    bool ended_ = false;
    RtfTokenizerError error_ = RtfTokenizerError::none;

    char letters_[kKeptLetters] = {};
    std::size_t letterCount_ = 0;
    bool negative_ = false;
    std::int64_t magnitude_ = 0;
    int hexDigits_ = 0;
    char firstHexDigit_ = 0;
    std::size_t binaryLeft_ = 0;
};

} // namespace ostrevel
