#include "rtftokenizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
constexpr std::array<bool, 256> kTextStops = makeTextStops();

// One past the largest magnitude a parameter can have (that of -2^31); more digits saturate.
constexpr std::int64_t kParameterMagnitudeLimit =
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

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

class Tokenizer {
public:
    Tokenizer(std::string_view input, RtfTokenListener& listener)
        : input_(input), listener_(listener) {}

    RtfTokenizerError run() {
        while (pos_ < input_.size()) {
            switch (input_[pos_]) {
            case '{':
                ++pos_;
                ++depth_;
                listener_.groupStart();
                break;
            case '}':
                ++pos_;
                if (depth_ == 0) {
                    break; // a brace that closes nothing is dropped
                }
                --depth_;
                listener_.groupEnd();
                if (depth_ == 0) {
                    return error_; // the document's group is closed: what follows is not read
                }
                break;
            case '\\':
                escape();
                break;
            case '\r':
            case '\n':
                ++pos_;
                break;
            default:
                literalText();
                break;
            }
        }
        if (depth_ > 0) {
            fault(RtfTokenizerError::endInsideGroup); // truncated: what was read stands
        }
        return error_;
    }

private:
    void fault(RtfTokenizerError error) {
        if (error_ == RtfTokenizerError::none) {
            error_ = error;
        }
    }

    void literalText() {
        const std::size_t start = pos_;
        while (pos_ < input_.size() && !kTextStops[static_cast<unsigned char>(input_[pos_])]) {
            ++pos_;
        }
        listener_.text(input_.substr(start, pos_ - start));
    }

    void escape() {
        ++pos_;
        if (pos_ == input_.size()) {
            return; // a backslash as the last byte is dropped
        }
        const char c = input_[pos_];
        if (isLetter(c)) {
            controlWord();
        } else if (c == '\'') {
            hexEscape();
        } else {
            ++pos_;
            listener_.controlSymbol(c);
        }
    }

    void hexEscape() {
        ++pos_;
        const int high = pos_ < input_.size() ? hexValue(input_[pos_]) : -1;
        const int low = pos_ + 1 < input_.size() ? hexValue(input_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) {
            fault(RtfTokenizerError::badHexEscape); // the bad \' is dropped, what follows is text
            return;
        }
        pos_ += 2;
        listener_.hexByte(static_cast<std::uint8_t>(high * 16 + low));
    }

    void controlWord() {
        const std::size_t start = pos_;
        while (pos_ < input_.size() && isLetter(input_[pos_])) {
            ++pos_; // words longer than RTF's 32 letters are read whole (and are unknown)
        }
        const std::string_view word = input_.substr(start, pos_ - start);
        const std::optional<std::int32_t> parameter = readParameter();
        if (pos_ < input_.size() && input_[pos_] == ' ') {
            ++pos_; // the delimiting blank belongs to the word
        }
        listener_.controlWord(word, parameter);
        if (word == "bin" && parameter && *parameter > 0) {
            binary(static_cast<std::size_t>(*parameter));
        }
    }

    std::optional<std::int32_t> readParameter() {
        const bool negative = pos_ < input_.size() && input_[pos_] == '-';
        const std::size_t digits = negative ? pos_ + 1 : pos_;
        if (digits >= input_.size() || !isDigit(input_[digits])) {
            return std::nullopt; // a '-' without digits is text
        }
        pos_ = digits;
        std::int64_t magnitude = 0;
        while (pos_ < input_.size() && isDigit(input_[pos_])) {
            if (magnitude < kParameterMagnitudeLimit) {
                magnitude = magnitude * 10 + (input_[pos_] - '0');
            }
            ++pos_;
        }
        // Out-of-range numbers are clamped to 32 bits.
        if (magnitude > kParameterMagnitudeLimit) {
            magnitude = kParameterMagnitudeLimit;
        }
        const std::int64_t value =
            negative ? -magnitude : std::min(magnitude, kParameterMagnitudeLimit - 1);
        return static_cast<std::int32_t>(value);
    }

    void binary(std::size_t announced) {
        const std::size_t left = input_.size() - pos_;
        if (announced > left) {
            fault(RtfTokenizerError::truncatedBinary); // take what is there
            announced = left;
        }
        if (announced > 0) {
            listener_.binaryData(input_.substr(pos_, announced));
        }
        pos_ += announced;
    }

    std::string_view input_;
    RtfTokenListener& listener_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    RtfTokenizerError error_ = RtfTokenizerError::none;
};

} // namespace

RtfTokenizerError tokenizeRtf(std::string_view input, RtfTokenListener& listener) {
    return Tokenizer(input, listener).run();
}

} // namespace ostrevel
