// Reading and indexing a large plain file: the work a load does before the first frame.
#include "core/documentfile.h"
#include "core/documentloader.h"
#include "core/plaintext.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// A release-notes shaped file: CR LF lines of 0 to 79 bytes, art and text mixed.
std::string makeNfoBytes(std::size_t size) {
    std::string bytes;
    // A line begun just under the size adds at most 79 + 2 bytes, so 128 spare bytes spare the
    // loop a reallocation.
    bytes.reserve(size + 128);
    // The fixed seed gives the same bytes on every run, which keeps timings comparable.
    unsigned state = 12345;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat with short periods, so the length comes from bit
        // 16 up.
        const std::size_t length = (state >> 16) % 80;
        for (std::size_t i = 0; i < length; ++i) {
            bytes.push_back(static_cast<char>(i % 7 == 0 ? 0xDB : 'a' + (i + length) % 26));
        }
        bytes += "\r\n";
    }
    // Cuts the overshoot of the last line, which may then lack its CR LF.
    bytes.resize(size);
    return bytes;
}

// Keeps the file on disk for the object's lifetime; the process id in the name keeps concurrent
// runs apart.
class LargeFile {
public:
    explicit LargeFile(std::size_t size)
        : path_(std::filesystem::temp_directory_path() /
                ("ostrevel-bench-" + std::to_string(::getpid()) + ".nfo")) {
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before the path is opened for reading.
        std::ofstream(path_, std::ios::binary) << makeNfoBytes(size);
    }
    ~LargeFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

void readAndIndex(benchmark::State& state) {
    // The argument counts MiB: 100 << 20 is 104857600 bytes.
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const LargeFile file(size);
    for (auto _ : state) {
        std::optional<ostrevel::DocumentFile> opened = ostrevel::DocumentFile::open(file.path());
        ostrevel::DocumentLoader loader(
            std::make_unique<ostrevel::DocumentFile>(std::move(*opened)), {});
        loader.start(SIZE_MAX);
        loader.readToEnd();
        benchmark::DoNotOptimize(loader.plainText()->lineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void indexOnly(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string bytes = makeNfoBytes(size);
    for (auto _ : state) {
        // The constructor below is handed its buffer by move, so each iteration makes a fresh copy
        // off the clock.
        state.PauseTiming();
        ostrevel::ByteBuffer copy(bytes);
        state.ResumeTiming();
        ostrevel::PlainText text(std::move(copy));
        benchmark::DoNotOptimize(text.lineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

} // namespace

// Wall-clock time also counts waiting on the disk, which CPU time would miss.
BENCHMARK(readAndIndex)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(indexOnly)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
