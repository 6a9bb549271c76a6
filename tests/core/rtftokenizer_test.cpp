/*
 * Runs the tokenizer over short RTF inputs and checks the calls it makes on its listener. A
 * recording listener turns those calls into a one-line trace, which is compared with the expected
 * trace along with the error that finish() returns. The same table of cases drives two tests, one
 * on whole input and one on input cut into pieces, so a case added to it is checked both ways. Two
 * further tests cover very deep nesting and a zero byte inside text.
 */
#include "core/rtftokenizer.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using ostrevel::RtfTokenizer;
using ostrevel::RtfTokenizerError;

namespace {

// Writes each token as a short mark: { } \word \word-12 sym(~) hex(e9) [text] bin(raw). Text
// and binary data that arrive in several calls are written as one mark, so the trace is the
// same however the input was cut.
class RecordingListener {
public:
    // Marks are separated by a single blank, with none at either end, so an expected trace has to
    // match to the character.
    std::string trace;

    void groupStart() { add("{"); }
    void groupEnd() { add("}"); }
    // Marks are built by appending: GCC 12 takes a chain of string + for overlapping copies.
    void controlWord(std::string_view word, std::optional<std::int32_t> parameter) {
        std::string mark("\\");
        mark.append(word);
        // Tests whether a parameter is present, not its value, so \b0 is written with its zero and
        // stays distinct from a bare \b.
        if (parameter)
            mark.append(std::to_string(*parameter));
        add(mark);
    }
    void controlSymbol(char symbol) {
        std::string mark("sym(");
        if (symbol == '\n')
            mark.append("LF");
        else
            mark.push_back(symbol);
        add(mark.append(")"));
    }
    void hexByte(std::uint8_t byte) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string mark("hex(");
        // High digit first: 0xe9 gives index 14, 'e', and then index 9, '9'. Digits are lower
        // case, which is why the input \'C9 is expected as hex(c9).
        mark.push_back(kDigits[byte >> 4]);
        mark.push_back(kDigits[byte & 15]);
        add(mark.append(")"));
    }
    void text(std::string_view bytes) { addOrExtend(Mark::text, "[", bytes, "]"); }
    void binaryData(std::string_view bytes) { addOrExtend(Mark::binary, "bin(", bytes, ")"); }

private:
    enum class Mark { other, text, binary };

    // Resets last_, so text that follows another token opens a new mark instead of growing an
    // older one.
    void add(const std::string& mark) {
        if (!trace.empty())
            trace += ' ';
        trace += mark;
        last_ = Mark::other;
    }
    void addOrExtend(Mark kind, const char* open, std::string_view bytes, const char* close) {
        if (last_ == kind) {
            // Inserts before the closing character: "[ab]" extended by "c" becomes "[abc]". This
            // relies on the closing string being one character long, as both callers pass it.
            trace.insert(trace.size() - 1, bytes);
            return;
        }
        add(open + std::string(bytes) + close);
        // Has to come after add(), which sets last_ to other; set earlier, the next piece would
        // start a mark of its own.
        last_ = kind;
    }

    Mark last_ = Mark::other;
};

// Feeds the input in pieces of at most `pieceSize` bytes and ends it.
template <typename Listener>
RtfTokenizerError tokenize(std::string_view input, Listener& listener,
                           std::size_t pieceSize = std::string_view::npos) {
    RtfTokenizer tokenizer(listener);
    // With the default piece size the first substr takes the whole input and the step then moves
    // past its end, so there is one call to feed(). Empty input makes no call at all. A piece size
    // of 0 would never advance.
    for (std::size_t at = 0; at < input.size(); at += pieceSize)
        tokenizer.feed(input.substr(at, pieceSize));
    return tokenizer.finish();
}

// Counts tokens without keeping them, for the very large inputs.
class CountingListener {
public:
    std::size_t starts = 0;
    std::size_t ends = 0;
    // Kept whole rather than counted, so the test can compare the text itself; the inputs used
    // here hold little of it.
    std::string texts;

    void groupStart() { ++starts; }
    void groupEnd() { ++ends; }
    void controlWord(std::string_view, std::optional<std::int32_t>) {}
    void controlSymbol(char) {}
    void hexByte(std::uint8_t) {}
    void text(std::string_view bytes) { texts += bytes; }
    void binaryData(std::string_view) {}
};

// The name becomes part of a GoogleTest test name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct TokenCase {
    const char* name;
    std::string input;
    std::string trace;
    RtfTokenizerError error;
};

// Cases print as their names, so each test is named by its case.
void PrintTo(const TokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Tokens read before an error still belong in the expected trace. A group left open at the end of
// input gets no closing mark, so "{a\" expects "{ [a]". When input ends inside a hex escape or
// binary data, that error is expected, not endInsideGroup, although the group is open too.
const TokenCase kTokenCases[] = {
    {"plain", "{\\rtf1 Hello}", "{ \\rtf1 [Hello] }", RtfTokenizerError::none},
    {"blank_after_word_is_its_delimiter", "{\\b  bold\\b0 x}", "{ \\b [ bold] \\b0 [x] }",
     RtfTokenizerError::none},
    {"negative_parameter", "{\\fi-360 x}", "{ \\fi-360 [x] }", RtfTokenizerError::none},
    {"parameter_ends_at_non_digit", "{\\f1x}", "{ \\f1 [x] }", RtfTokenizerError::none},
    {"hyphen_without_digits_is_text", "{\\b-x}", "{ \\b [-x] }", RtfTokenizerError::none},
    {"huge_parameter_clamps_high", "{\\fs99999999999999999999}", "{ \\fs2147483647 }",
     RtfTokenizerError::none},
    {"huge_negative_parameter_clamps_low", "{\\li-99999999999}", "{ \\li-2147483648 }",
     RtfTokenizerError::none},
    {"lowest_parameter_kept", "{\\li-2147483648}", "{ \\li-2147483648 }", RtfTokenizerError::none},
    {"hex_escape", "{caf\\'e9}", "{ [caf] hex(e9) }", RtfTokenizerError::none},
    {"hex_escape_upper_case", "{\\'C9}", "{ hex(c9) }", RtfTokenizerError::none},
    {"bad_hex_escape_dropped", "{\\'zz}", "{ [zz] }", RtfTokenizerError::badHexEscape},
    {"hex_escape_cut_by_end", "{\\'e", "{ [e]", RtfTokenizerError::badHexEscape},
    {"line_ends_dropped", "{a\r\nb\rc\nd}", "{ [abcd] }", RtfTokenizerError::none},
    {"overlong_word_keeps_forty_letters", "{\\" + std::string(100, 'x') + " y}",
     "{ \\" + std::string(40, 'x') + " [y] }", RtfTokenizerError::none},
    {"backslash_line_feed_is_symbol", "{a\\\nb}", "{ [a] sym(LF) [b] }", RtfTokenizerError::none},
    {"control_symbols", "{\\{\\}\\\\\\~\\*}", "{ sym({) sym(}) sym(\\) sym(~) sym(*) }",
     RtfTokenizerError::none},
    {"binary_data_may_hold_braces", "{\\bin4 {}\\}x}", "{ \\bin4 bin({}\\}) [x] }",
     RtfTokenizerError::none},
    {"binary_cut_by_end", "{\\bin10 abc", "{ \\bin10 bin(abc)", RtfTokenizerError::truncatedBinary},
    {"binary_without_length", "{\\bin x}", "{ \\bin [x] }", RtfTokenizerError::none},
    {"nested_groups", "{a{b{c}}d}", "{ [a] { [b] { [c] } } [d] }", RtfTokenizerError::none},
    {"extra_closing_brace_ends_document", "{a}b}c", "{ [a] }", RtfTokenizerError::none},
    {"stray_brace_before_document_dropped", "}{a}", "{ [a] }", RtfTokenizerError::none},
    {"truncated_inside_groups", "{\\rtf1 {\\b x", "{ \\rtf1 { \\b [x]",
     RtfTokenizerError::endInsideGroup},
    {"backslash_at_end_dropped", "{a\\", "{ [a]", RtfTokenizerError::endInsideGroup},
    {"long_text_ends_at_each_stop",
     "{0123456789{abcdefghij}klmnopqrstu\\par vwxyz0123456789\r\n0123456789ab\\}cdefghijk}",
     "{ [0123456789] { [abcdefghij] } [klmnopqrstu] \\par [vwxyz01234567890123456789ab] sym(}) "
     "[cdefghijk] }",
     RtfTokenizerError::none},
    {"words_in_a_row", "{\\red255\\green-12\\blue7;\\colortbl\\x}",
     "{ \\red255 \\green-12 \\blue7 [;] \\colortbl \\x }", RtfTokenizerError::none},
};

class RtfTokenizerCases : public testing::TestWithParam<TokenCase> {};

TEST_P(RtfTokenizerCases, tokens_matchTrace) {
    const TokenCase& c = GetParam();
    RecordingListener listener;
    EXPECT_EQ(tokenize(c.input, listener), c.error);
    EXPECT_EQ(listener.trace, c.trace);
}

// A token cut anywhere by a piece boundary reads as if it were whole.
TEST_P(RtfTokenizerCases, tokens_sameWhereverInputIsCut) {
    const TokenCase& c = GetParam();
    // Cuts run from 1 to size - 1, so neither piece is empty. Each cut gets a fresh tokenizer and
    // listener, since both carry state from one call to the next.
    for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
        RecordingListener listener;
        RtfTokenizer tokenizer(listener);
        tokenizer.feed(std::string_view(c.input).substr(0, cut));
        tokenizer.feed(std::string_view(c.input).substr(cut));
        EXPECT_EQ(tokenizer.finish(), c.error) << "cut at " << cut;
        EXPECT_EQ(listener.trace, c.trace) << "cut at " << cut;
    }
    // Single bytes spread a long token over many calls, which a single cut can't do: \red255
    // arrives in seven pieces.
    RecordingListener byteByByte;
    EXPECT_EQ(tokenize(c.input, byteByByte, 1), c.error);
    EXPECT_EQ(byteByByte.trace, c.trace);
}

INSTANTIATE_TEST_SUITE_P(Table, RtfTokenizerCases, testing::ValuesIn(kTokenCases),
                         testing::PrintToStringParamName());

// Two million braces around one word. A tokenizer that called itself for each level would need a
// million nested calls, so this guards the stack as well as the counts.
TEST(RtfTokenizer, millionNestedGroups_completeWithoutRecursion) {
    constexpr std::size_t kDepth = 1'000'000;
    const std::string input = std::string(kDepth, '{') + "deep" + std::string(kDepth, '}');
    CountingListener listener;
    EXPECT_EQ(tokenize(input, listener), RtfTokenizerError::none);
    EXPECT_EQ(listener.starts, kDepth);
    EXPECT_EQ(listener.ends, kDepth);
    EXPECT_EQ(listener.texts, "deep");
}

TEST(RtfTokenizer, embeddedNul_isText) {
    RecordingListener listener;
    // The explicit length is needed, because a string built from the literal alone would stop at
    // the zero byte. It counts five bytes here and nine in the expected trace.
    tokenize(std::string("{a\0b}", 5), listener);
    EXPECT_EQ(listener.trace, std::string("{ [a\0b] }", 9));
}

} // namespace
