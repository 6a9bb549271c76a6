// Reading and indexing a large plain file: the work a load does before the first frame.
#include "core/documentfile.h"
#include "core/documentloader.h"
#include "core/plaintext.h"
#include "wholedocument.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// A release-notes shaped file: CR LF lines of 0 to 79 characters, art and text mixed; in code
// page 437, or the same art in UTF-8 (each block three bytes).
std::string makeNfoBytes(std::size_t size, bool utf8 = false) {
    std::string bytes;
    // Room for the last line's overshoot: the longest, 79 characters in UTF-8, takes 67 letters,
    // 12 blocks of three bytes and CR LF, 105 bytes in all.
    bytes.reserve(size + 128);
    // A fixed seed, so every run times the same bytes.
    unsigned state = 12345;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        // The low bits of this generator repeat after short periods, so the length comes from the
        // higher ones.
        const std::size_t length = (state >> 16) % 80;
        for (std::size_t i = 0; i < length; ++i)
            if (i % 7 != 0)
                bytes.push_back(static_cast<char>('a' + (i + length) % 26));
            else if (utf8)
                bytes += "\xE2\x96\x88";
            else
                bytes.push_back('\xDB');
        bytes += "\r\n";
    }
    bytes.resize(size);
    // Drops the continuation bytes at the end, then the lead byte before them. A block that ends
    // exactly at the cut goes too, so the result can be up to three bytes short of `size`.
    if (utf8) {
        // Not inside a character at the cut.
        while (!bytes.empty() && (static_cast<unsigned char>(bytes.back()) & 0xC0) == 0x80)
            bytes.pop_back();
        if (!bytes.empty() && static_cast<unsigned char>(bytes.back()) >= 0xC0)
            bytes.pop_back();
    }
    return bytes;
}

// Keeps a generated file on disk for as long as the object lives. The process id in its name keeps
// runs at the same time apart.
class LargeFile {
public:
    LargeFile(std::size_t size, bool utf8)
        : path_(std::filesystem::temp_directory_path() /
                ("ostrevel-bench-" + std::to_string(::getpid()) + (utf8 ? "-utf8" : "") + ".nfo")) {
        // The stream is a temporary, closed at the end of this statement, so the file is written
        // out before anyone opens it.
        std::ofstream(path_, std::ios::binary) << makeNfoBytes(size, utf8);
    }
    ~LargeFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Through the loader, which chooses the encoding from the first piece.
void readAndIndex(benchmark::State& state, bool utf8) {
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    // Made before the timed loop, so generating and writing it is not counted.
    const LargeFile file(size, utf8);
    for (auto _ : state) {
        std::optional<ostrevel::DocumentFile> opened = ostrevel::DocumentFile::open(file.path());
        ostrevel::DocumentLoader loader(
            std::make_unique<ostrevel::DocumentFile>(std::move(*opened)), {});
        loader.start(SIZE_MAX);
        ostrevel::testing::readToEnd(loader);
        benchmark::DoNotOptimize(loader.plainText()->lineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void indexOnly(benchmark::State& state, bool utf8) {
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string bytes = makeNfoBytes(size, utf8);
    for (auto _ : state) {
        // The text takes its buffer by move, so each pass needs a new copy, made while the clock
        // is stopped.
        state.PauseTiming();
        ostrevel::ByteBuffer copy(bytes);
        state.ResumeTiming();
        ostrevel::PlainText text(std::move(copy), utf8 ? ostrevel::PlainEncoding::utf8
                                                       : ostrevel::PlainEncoding::cp437);
        benchmark::DoNotOptimize(text.lineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

} // namespace

// The argument is in units of 2^20 bytes: 100 gives 104857600. Real time also counts waiting for
// the disk, which CPU time would leave out.
BENCHMARK_CAPTURE(readAndIndex, cp437, false)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(readAndIndex, utf8, true)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(indexOnly, cp437, false)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(indexOnly, utf8, true)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
