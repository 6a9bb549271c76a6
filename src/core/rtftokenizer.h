#pragma once

#include "rtfscan.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace ostrevel {

// What the tokenizer finds in an RTF stream, in order. It gives no token a meaning: that is the
// listener's job, so the splitting can be tested with a listener that only records.
// - groupStart(), groupEnd()
// - controlWord(letters, parameter): the parameter, if the word has one, clamped to 32 bits.
// - controlSymbol(c): a backslash and one character that is not a letter: \\ \{ \} \~ \- \_ \*
//   ... A backslash before a line feed or carriage return arrives as that character.
// - hexByte(b): \'hh
// - text(bytes): literal bytes, never empty, without carriage returns and line feeds (RTF
//   ignores them). A run of text that the input brings in several pieces may arrive in several
//   calls.
// - binaryData(bytes): the raw bytes that follow \binN, possibly in several calls.
// A listener may also have readAhead(bytes), asked at each backslash between tokens: one that
// knows the form of what follows reads it itself and returns how many bytes it read, which must
// be whole tokens and no brace; 0 leaves them to the tokens.
// The tokenizer calls its listener directly, not through a virtual table: it is called for every
// token of a document.
template <typename Listener>
concept RtfTokenListener = requires(Listener& listener, std::string_view bytes,
                                    std::optional<std::int32_t> parameter, char symbol,
                                    std::uint8_t byte) {
    listener.groupStart();
    listener.groupEnd();
    listener.controlWord(bytes, parameter);
    listener.controlSymbol(symbol);
    listener.hexByte(byte);
    listener.text(bytes);
    listener.binaryData(bytes);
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
template <RtfTokenListener Listener> class RtfTokenizer {
public:
    explicit RtfTokenizer(Listener& listener) : listener_(listener) {}

    void feed(std::string_view piece) {
        std::size_t pos = 0;
        while (pos < piece.size() && !ended_) {
            switch (state_) {
            case State::between:
                pos = between(piece, pos);
                break;
            case State::backslash:
                pos = afterBackslash(piece, pos);
                break;
            case State::word:
                pos = wordLetters(piece, pos);
                break;
            case State::sign:
                pos = afterSign(piece, pos);
                break;
            case State::digits:
                pos = parameterDigits(piece, pos);
                break;
            case State::hex:
                pos = hexDigits(piece, pos);
                break;
            case State::binary:
                pos = binaryBytes(piece, pos);
                break;
            }
        }
    }

    // The input has ended: a token still open is completed as the end of input completes it.
    RtfTokenizerError finish() {
        if (!ended_) {
            // The end of input ends the token it cuts as any other byte that cannot continue it
            // would.
            switch (state_) {
            case State::between:
            case State::backslash: // a backslash as the last byte is dropped
                break;
            case State::word:
            case State::digits:
                endHeldWord(state_ == State::digits);
                break;
            case State::sign:
                endHeldWord(false);
                listener_.text("-");
                break;
            case State::hex:
                fault(RtfTokenizerError::badHexEscape);
                if (hexDigits_ == 1)
                    listener_.text(std::string_view(&firstHexDigit_, 1));
                break;
            case State::binary:
                fault(RtfTokenizerError::truncatedBinary); // what was there stands
                break;
            }
            state_ = State::between;
            if (depth_ > 0)
                fault(RtfTokenizerError::endInsideGroup); // truncated: what was read stands
        }
        return error_;
    }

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

    // Words longer than this are unknown to every reader; their letters beyond it are dropped, so
    // a word a megabyte long costs no memory. No RTF word comes close.
    static constexpr std::size_t kKeptLetters = 40;

    // One past the largest magnitude a parameter can have (that of -2^31); more digits saturate.
    static constexpr std::int64_t kParameterMagnitudeLimit =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

    static constexpr std::int64_t addDigit(std::int64_t magnitude, char digit) {
        return magnitude < kParameterMagnitudeLimit ? magnitude * 10 + (digit - '0') : magnitude;
    }

    void fault(RtfTokenizerError error) {
        if (error_ == RtfTokenizerError::none)
            error_ = error;
    }

    std::size_t between(std::string_view piece, std::size_t pos) {
        while (pos < piece.size()) {
            switch (piece[pos]) {
            case '{':
                ++pos;
                ++depth_;
                listener_.groupStart();
                break;
            case '}':
                ++pos;
                if (depth_ == 0)
                    break; // a brace that closes nothing is dropped
                --depth_;
                listener_.groupEnd();
                if (depth_ == 0) {
                    ended_ = true; // the document's group is closed: what follows is not read
                    return pos;
                }
                break;
            case '\\':
                if constexpr (requires { listener_.readAhead(piece); }) {
                    if (const std::size_t read = listener_.readAhead(piece.substr(pos)); read > 0) {
                        pos += read;
                        break;
                    }
                }
                if (const std::size_t after = wholeWord(piece, pos); after != 0) {
                    pos = after;
                    if (state_ != State::between)
                        return pos;
                    break;
                }
                state_ = State::backslash;
                return pos + 1;
            case '\r':
            case '\n':
                ++pos;
                break;
            default: {
                const std::size_t end = rtfTextEnd(piece, pos);
                listener_.text(piece.substr(pos, end - pos));
                pos = end;
                break;
            }
            }
        }
        return pos;
    }

    // A control word that the piece holds whole, with its parameter and delimiter, read where it
    // lies; the position after it, or 0 when it is no word or may go on in the next piece, which
    // the states then read.
    std::size_t wholeWord(std::string_view piece, std::size_t backslash) {
        const std::size_t start = backslash + 1;
        const std::size_t lettersEnd = rtfLettersEnd(piece, start);
        if (lettersEnd == start || lettersEnd == piece.size())
            return 0;
        const std::string_view word =
            piece.substr(start, std::min(lettersEnd - start, kKeptLetters));
        std::size_t pos = lettersEnd;
        const bool negative = piece[pos] == '-';
        if (negative) {
            ++pos;
            if (pos == piece.size() || !isRtfDigit(piece[pos]))
                return 0; // rare: a '-' that may be text
        }
        if (!isRtfDigit(piece[pos])) {
            endWord(word, std::nullopt);
            return piece[pos] == ' ' ? pos + 1 : pos;
        }
        std::int64_t magnitude = 0;
        for (; pos < piece.size() && isRtfDigit(piece[pos]); ++pos)
            magnitude = addDigit(magnitude, piece[pos]);
        if (pos == piece.size())
            return 0;
        endWord(word, parameterOf(negative, magnitude));
        return piece[pos] == ' ' ? pos + 1 : pos;
    }

    std::size_t afterBackslash(std::string_view piece, std::size_t pos) {
        const char c = piece[pos];
        if (isRtfLetter(c)) {
            state_ = State::word;
            letterCount_ = 0;
            negative_ = false;
            magnitude_ = 0;
            return pos;
        }
        if (c == '\'') {
            state_ = State::hex;
            hexDigits_ = 0;
            return pos + 1;
        }
        state_ = State::between;
        listener_.controlSymbol(c);
        return pos + 1;
    }

    std::size_t wordLetters(std::string_view piece, std::size_t pos) {
        const std::size_t end = rtfLettersEnd(piece, pos);
        if (letterCount_ < kKeptLetters) {
            const std::size_t kept = std::min(end - pos, kKeptLetters - letterCount_);
            std::copy_n(piece.data() + pos, kept, letters_ + letterCount_);
        }
        letterCount_ += end - pos;
        pos = end;
        if (pos == piece.size())
            return pos; // the word may go on in the next piece
        const char c = piece[pos];
        if (c == '-') {
            state_ = State::sign;
            return pos + 1;
        }
        if (isRtfDigit(c)) {
            state_ = State::digits;
            return pos;
        }
        if (c == ' ')
            ++pos; // the delimiting blank belongs to the word
        endHeldWord(false);
        return pos;
    }

    std::size_t afterSign(std::string_view piece, std::size_t pos) {
        if (isRtfDigit(piece[pos])) {
            negative_ = true;
            state_ = State::digits;
            return pos;
        }
        // A '-' without digits is text, and the word has no parameter.
        endHeldWord(false);
        listener_.text("-");
        return pos;
    }

    std::size_t parameterDigits(std::string_view piece, std::size_t pos) {
        for (; pos < piece.size() && isRtfDigit(piece[pos]); ++pos)
            magnitude_ = addDigit(magnitude_, piece[pos]);
        if (pos == piece.size())
            return pos; // the number may go on in the next piece
        if (piece[pos] == ' ')
            ++pos;
        endHeldWord(true);
        return pos;
    }

    // Out-of-range numbers are clamped to 32 bits.
    static std::int32_t parameterOf(bool negative, std::int64_t magnitude) {
        magnitude = std::min(magnitude, kParameterMagnitudeLimit);
        return static_cast<std::int32_t>(
            negative ? -magnitude : std::min(magnitude, kParameterMagnitudeLimit - 1));
    }

    // Emits the control word the states have gathered.
    void endHeldWord(bool hasParameter) {
        endWord(std::string_view(letters_, std::min(letterCount_, kKeptLetters)),
                hasParameter ? std::optional(parameterOf(negative_, magnitude_)) : std::nullopt);
    }

    void endWord(std::string_view word, std::optional<std::int32_t> parameter) {
        state_ = State::between;
        listener_.controlWord(word, parameter);
        // Spelled out: every word of a document comes here, and a call to compare three letters
        // costs more than the comparing.
        if (parameter && *parameter > 0 && word.size() == 3 && word[0] == 'b' && word[1] == 'i' &&
            word[2] == 'n') {
            binaryLeft_ = static_cast<std::size_t>(*parameter);
            state_ = State::binary;
        }
    }

    std::size_t hexDigits(std::string_view piece, std::size_t pos) {
        while (pos < piece.size() && hexDigits_ < 2) {
            const char c = piece[pos];
            if (rtfHexValue(c) < 0) {
                // The bad \' is dropped; what follows it is text.
                fault(RtfTokenizerError::badHexEscape);
                state_ = State::between;
                if (hexDigits_ == 1)
                    listener_.text(std::string_view(&firstHexDigit_, 1));
                return pos;
            }
            if (hexDigits_ == 0)
                firstHexDigit_ = c;
            ++hexDigits_;
            ++pos;
            if (hexDigits_ == 2) {
                state_ = State::between;
                listener_.hexByte(
                    static_cast<std::uint8_t>(rtfHexValue(firstHexDigit_) * 16 + rtfHexValue(c)));
            }
        }
        return pos;
    }

    std::size_t binaryBytes(std::string_view piece, std::size_t pos) {
        const std::size_t take = std::min(binaryLeft_, piece.size() - pos);
        listener_.binaryData(piece.substr(pos, take));
        binaryLeft_ -= take;
        if (binaryLeft_ == 0)
            state_ = State::between;
        return pos + take;
    }

    Listener& listener_;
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
