/*
 * Splits RTF bytes into tokens and hands each to the listener as soon as it is complete. feed()
 * runs a state machine: each state has a handler that reads from a position in the piece and
 * returns where it stopped. Whatever a token needs across a piece boundary (letters, digits, bytes
 * left to skip) stays in members, so the next feed() resumes in the same state. finish() comes
 * after the last piece, to close a token still open and report the first fault. Once the outermost
 * group closes, ended_ makes further input ignored.
 */
#include "rtftokenizer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ostrevel {

namespace {

// Bytes that end a run of literal text.
constexpr std::array<bool, 256> makeTextStops() {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {'{', '}', '\\', '\r', '\n'}) {
        stops[c] = true;
    }
    return stops;
}
// Has to agree with the cases of the switch in between(): a stop byte without a case there would
// give an empty run of text and a loop that never advances.
constexpr std::array<bool, 256> kTextStops = makeTextStops();

// One past the largest magnitude a parameter can have (that of -2^31); more digits saturate.
constexpr std::int64_t kParameterMagnitudeLimit =
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

// Plain ASCII comparisons: the answer depends on no locale, and a byte above 0x7F is no letter.
constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

void RtfTokenizer::feed(std::string_view piece) {
    std::size_t pos = 0;
    // A handler may return the position it was given, but only after it has changed state_, so the
    // loop still gets on.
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

RtfTokenizerError RtfTokenizer::finish() {
    if (!ended_) {
        // The end of input ends the token it cuts as any other byte that cannot continue it would.
        switch (state_) {
        case State::between:
        case State::backslash: // a backslash as the last byte is dropped
            break;
        case State::word:
        case State::digits:
            endWord(state_ == State::digits);
            break;
        case State::sign:
            endWord(false);
            listener_.text("-");
            break;
        case State::hex:
            fault(RtfTokenizerError::badHexEscape);
            if (hexDigits_ == 1) {
                listener_.text(std::string_view(&firstHexDigit_, 1));
            }
            break;
        case State::binary:
            fault(RtfTokenizerError::truncatedBinary); // what was there stands
            break;
        }
        state_ = State::between;
        // This fault is recorded only if none came before it: {\bin9 abc reports truncatedBinary,
        // although its group is open too.
        if (depth_ > 0) {
            fault(RtfTokenizerError::endInsideGroup); // truncated: what was read stands
        }
    }
    return error_;
}

void RtfTokenizer::fault(RtfTokenizerError error) {
    if (error_ == RtfTokenizerError::none) {
        error_ = error;
    }
}

// Stays in this loop across braces, line ends and text, and leaves only at a backslash, at the end
// of the document or at the end of the piece.
std::size_t RtfTokenizer::between(std::string_view piece, std::size_t pos) {
    while (pos < piece.size()) {
        switch (piece[pos]) {
        case '{':
            ++pos;
            ++depth_;
            listener_.groupStart();
            break;
        case '}':
            ++pos;
            if (depth_ == 0) {
                break; // a brace that closes nothing is dropped
            }
            --depth_;
            listener_.groupEnd();
            if (depth_ == 0) {
                ended_ = true; // the document's group is closed: what follows is not read
                return pos;
            }
            break;
        case '\\':
            state_ = State::backslash;
            return pos + 1;
        case '\r':
        case '\n':
            ++pos;
            break;
        default: {
            const std::size_t start = pos;
            while (pos < piece.size() && !kTextStops[static_cast<unsigned char>(piece[pos])]) {
                ++pos;
            }
            // The view points into the caller's piece, so a listener that keeps the text beyond
            // the lifetime of that piece has to copy it.
            listener_.text(piece.substr(start, pos - start));
            break;
        }
        }
    }
    return pos;
}

std::size_t RtfTokenizer::afterBackslash(std::string_view piece, std::size_t pos) {
    const char c = piece[pos];
    // The letter is not consumed, since wordLetters() stores it. The fields of the previous word
    // are reset here, before the first letter is read.
    if (isLetter(c)) {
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
    // A symbol takes no delimiter: a blank after it is left in the input and arrives as text.
    listener_.controlSymbol(c);
    return pos + 1;
}

std::size_t RtfTokenizer::wordLetters(std::string_view piece, std::size_t pos) {
    while (pos < piece.size() && isLetter(piece[pos])) {
        if (letterCount_ < kKeptLetters) {
            letters_[letterCount_] = piece[pos];
        }
        // Counts dropped letters too, so the length of the whole word is known; endWord() limits
        // the view to the letters kept.
        ++letterCount_;
        ++pos;
    }
    if (pos == piece.size()) {
        return pos; // the word may go on in the next piece
    }
    const char c = piece[pos];
    // The '-' is consumed before it is known to be a sign, so afterSign() has to give it back as
    // text if no digit follows.
    if (c == '-') {
        state_ = State::sign;
        return pos + 1;
    }
    if (isDigit(c)) {
        state_ = State::digits;
        return pos;
    }
    if (c == ' ') {
        ++pos; // the delimiting blank belongs to the word
    }
    endWord(false);
    return pos;
}

// After \li- a digit makes the parameter negative, as in \li-360. In \b-x the word b goes out
// first, then the text "-", and x is left for between().
std::size_t RtfTokenizer::afterSign(std::string_view piece, std::size_t pos) {
    if (isDigit(piece[pos])) {
        negative_ = true;
        state_ = State::digits;
        return pos;
    }
    // A '-' without digits is text, and the word has no parameter.
    endWord(false);
    listener_.text("-");
    return pos;
}

std::size_t RtfTokenizer::parameterDigits(std::string_view piece, std::size_t pos) {
    while (pos < piece.size() && isDigit(piece[pos])) {
        // Growth stops once the limit is reached, so the value stays far inside 64 bits:
        // 99999999999 stops at 9999999999 after ten digits, and endWord() clamps that to
        // 2147483647.
        if (magnitude_ < kParameterMagnitudeLimit) {
            magnitude_ = magnitude_ * 10 + (piece[pos] - '0');
        }
        ++pos;
    }
    if (pos == piece.size()) {
        return pos; // the number may go on in the next piece
    }
    if (piece[pos] == ' ') {
        ++pos;
    }
    endWord(true);
    return pos;
}

void RtfTokenizer::endWord(bool hasParameter) {
    // The view points at letters_, which the next word overwrites.
    const std::string_view word(letters_, std::min(letterCount_, kKeptLetters));
    std::optional<std::int32_t> parameter;
    if (hasParameter) {
        // Out-of-range numbers are clamped to 32 bits.
        const std::int64_t magnitude = std::min(magnitude_, kParameterMagnitudeLimit);
        // The negative side reaches one further: -2147483648 fits in 32 bits, while a positive
        // value ends at 2147483647.
        parameter = static_cast<std::int32_t>(
            negative_ ? -magnitude : std::min(magnitude, kParameterMagnitudeLimit - 1));
    }
    state_ = State::between;
    listener_.controlWord(word, parameter);
    // The bytes after \binN may hold braces and backslashes, so they must bypass the other states.
    // A count of zero or less starts no binary run, so binaryData() never gets an empty one.
    if (letterCount_ == 3 && word == "bin" && parameter && *parameter > 0) {
        binaryLeft_ = static_cast<std::size_t>(*parameter);
        state_ = State::binary;
    }
}

std::size_t RtfTokenizer::hexDigits(std::string_view piece, std::size_t pos) {
    // The two digits may come in different pieces: with "4" kept in firstHexDigit_, a later "1"
    // gives 4 * 16 + 1 = 65.
    while (pos < piece.size() && hexDigits_ < 2) {
        const char c = piece[pos];
        if (hexValue(c) < 0) {
            // The bad \' is dropped; what follows it is text.
            fault(RtfTokenizerError::badHexEscape);
            state_ = State::between;
            if (hexDigits_ == 1) {
                listener_.text(std::string_view(&firstHexDigit_, 1));
            }
            // The bad character is not consumed: \'4} gives the text "4", and the brace still
            // closes its group.
            return pos;
        }
        if (hexDigits_ == 0) {
            firstHexDigit_ = c;
        }
        ++hexDigits_;
        ++pos;
        if (hexDigits_ == 2) {
            state_ = State::between;
            listener_.hexByte(
                static_cast<std::uint8_t>(hexValue(firstHexDigit_) * 16 + hexValue(c)));
        }
    }
    return pos;
}

std::size_t RtfTokenizer::binaryBytes(std::string_view piece, std::size_t pos) {
    // Takes what this piece has and no more than is owed: with 5 bytes left and 3 in the piece, 3
    // go out and the state stays binary for the other 2.
    const std::size_t take = std::min(binaryLeft_, piece.size() - pos);
    listener_.binaryData(piece.substr(pos, take));
    binaryLeft_ -= take;
    if (binaryLeft_ == 0) {
        state_ = State::between;
    }
    return pos + take;
}

} // namespace ostrevel
