// RTF reading speed on documents made in memory, in bytes per second (the budget is 100 MB/s on
// one core), read through the loader in the pieces the viewer reads them in.

#include "core/documentloader.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <string>

namespace {

// Each document made is about this large: several of the loader's pieces, read in some tens of
// milliseconds at the budget.
constexpr std::size_t kDocumentBytes = 4 * 1024 * 1024;

// The header a word processor writes: code page, font table, colour table, style sheet.
constexpr const char* kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
    "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset204 Courier New Cyr;}}\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\n"
    "{\\*\\generator Bench 1.0;}\\viewkind4\\uc1\n";

// A paragraph of prose with the formatting that typical documents carry.
constexpr const char* kProse =
    "\\pard\\plain\\s0\\qj\\li360\\fi-180\\sa120\\f0\\fs24 The viewer reads rich text as it "
    "comes: {\\b bold words}, {\\i italic words}, {\\ul underlined} and {\\cf1 red} text, "
    "caf\\'e9s and na\\'efve r\\'e9sum\\'e9s, \\ldblquote quoted\\rdblquote  phrases\\emdash "
    "and a price of \\u8364?12.\\tab A second sentence follows in {\\f1\\fs20 another face} "
    "and ends the paragraph.\\par\n";

// A paragraph that changes format every few characters.
constexpr const char* kDense =
    "\\pard\\qc{\\b\\f1\\fs32 Heading}\\par\\pard{\\b a}{\\i b}{\\ul c}{\\cf2 d}{\\fs18 e}"
    "{\\f2 \\'cf\\'f0\\'e8}\\line{\\strike f}\\cell g\\cell\\row\n";

// The short paragraphs of runs that the whole-program benchmarks read to the end
// (startup_bench): the reader's own share of that reading.
constexpr const char* kShortRuns =
    "Paragraph 1234 with {\\b bold} and {\\i italic} text, {\\cf1 red} and {\\f1\\fs28 mono} "
    "words.\\par\r\n";

// A picture as Word stores it: hex digits in a skipped group.
std::string picture() {
    std::string hex = "{\\pict\\pngblip\\picw200\\pich200\n";
    for (int line = 0; line < 64; ++line)
        hex += "89504e470d0a1a0a0000000d4948445200000080000000800806000000c33e61cb0000\n";
    return hex + "}";
}

// A colour table of as many entries as fit, each in the form word processors write, with numbers
// of one to three digits; then one line of text.
std::string colourTableDocument() {
    std::string rtf = "{\\rtf1{\\colortbl;";
    for (unsigned i = 0; rtf.size() < kDocumentBytes; ++i) {
        rtf += "\\red" + std::to_string(i * 7 % 256) + "\\green" + std::to_string(i * 13 % 256) +
               "\\blue" + std::to_string(i % 256) + ';';
    }
    return rtf + "}\\cf1 text\\par}";
}

std::string makeDocument(const std::string& paragraph) {
    std::string rtf = kHeader;
    while (rtf.size() < kDocumentBytes)
        rtf += paragraph;
    return rtf + "}";
}

// The viewer reads rich text on in steps of this size.
constexpr std::size_t kStep = std::size_t{64} << 10;

void readDocument(benchmark::State& state, const std::string& rtf) {
    for (auto _ : state) {
        ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(rtf), {});
        loader.start(kStep);
        std::size_t paragraphs = loader.takeParagraphs().size();
        while (!loader.finished()) {
            loader.readOn(kStep);
            paragraphs += loader.takeParagraphs().size();
        }
        benchmark::DoNotOptimize(paragraphs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}

void BM_RtfProse(benchmark::State& state) {
    readDocument(state, makeDocument(kProse));
}
void BM_RtfDenseFormatting(benchmark::State& state) {
    readDocument(state, makeDocument(kDense));
}
void BM_RtfShortParagraphsOfRuns(benchmark::State& state) {
    readDocument(state, makeDocument(kShortRuns));
}

void BM_RtfProseWithPictures(benchmark::State& state) {
    readDocument(state, makeDocument(std::string(kProse) + kProse + picture()));
}

void BM_RtfColourTable(benchmark::State& state) {
    readDocument(state, colourTableDocument());
}

BENCHMARK(BM_RtfProse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfDenseFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfShortParagraphsOfRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfProseWithPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfColourTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
