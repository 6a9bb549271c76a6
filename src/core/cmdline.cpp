#include "cmdline.h"

namespace ostrevel {

namespace {

// Bytes 1 to 32 separate arguments; bytes 128 and up are ordinary characters.
constexpr bool isSeparator(unsigned char byte) {
    return byte >= 1 && byte <= ' ';
}

// The start-up code keeps at most this many bytes of one argument.
constexpr std::size_t kMaxTokenBytes = 256;

class TokenReader {
public:
    explicit TokenReader(std::string_view line) : line_(line) {}

    // The next token; an empty one means the line has no more arguments.
    std::string next() {
        skipSeparatorsAndEmptyQuotes();
        std::string token;
        while (!atEnd() && !isSeparator(peek())) {
            if (peek() == '"') {
                ++pos_;
                while (!atEnd() && peek() != '"')
                    append(token);
                if (!atEnd())
                    ++pos_; // the closing quote
            } else {
                append(token);
            }
        }
        return token;
    }

private:
    bool atEnd() const { return pos_ >= line_.size() || line_[pos_] == '\0'; }
    unsigned char peek() const { return static_cast<unsigned char>(line_[pos_]); }
    bool quotePairAhead() const {
        return pos_ + 1 < line_.size() && line_[pos_] == '"' && line_[pos_ + 1] == '"';
    }

    void skipSeparatorsAndEmptyQuotes() {
        while (!atEnd() && (isSeparator(peek()) || quotePairAhead()))
            pos_ += quotePairAhead() ? 2 : 1;
    }

    // Bytes past the limit are read and dropped, so the next token starts where it should.
    void append(std::string& token) {
        if (token.size() < kMaxTokenBytes)
            token.push_back(line_[pos_]);
        ++pos_;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    TokenReader reader(commandLine);
    reader.next(); // the program's own name
    std::vector<std::string> arguments;
    for (std::string token = reader.next(); !token.empty(); token = reader.next())
        arguments.push_back(std::move(token));
    return arguments;
}

std::string documentPath(const std::vector<std::string>& arguments) {
    std::string path;
    for (const std::string& argument : arguments) {
        if (argument.empty())
            continue;
        path += argument;
        path += ' ';
    }
    return path;
}

} // namespace ostrevel
