// Turns the input into thumbnails as the thumbnailer turns a file's bytes: its top read as the
// viewer reads it (rich text has none), drawn at a file manager's normal and largest sizes, the
// second at a higher density. Every thumbnail fits the size asked for.
#include "core/bytesource.h"
#include "documenttop.h"
#include "headlessapplication.h"
#include "thumbnail.h"

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The freedesktop sizes normal and xx-large.
constexpr int kSizes[] = {128, 1024};

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Made once and never destroyed: the fuzzer ends the process with exit(), after Qt's own globals
// may be gone, and an application object destroyed after them crashes.
thumbnailer::HeadlessApplication* application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    application = new thumbnailer::HeadlessApplication((*argv)[0], ".");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const thumbnailer::DocumentTop top =
        thumbnailer::readTop(std::make_unique<ostrevel::MemorySource>(
            std::string(reinterpret_cast<const char*>(data), size)));
    if (top.rich)
        return 0;
    check(top.plain != nullptr && top.plain->bytes().size() <= thumbnailer::kTopBytes);
    for (const int most : kSizes) {
        const QImage thumbnail = thumbnailer::thumbnailOf(top.plain, most);
        check(thumbnail.isNull() || (std::max(thumbnail.width(), thumbnail.height()) <= most &&
                                     thumbnail.width() > 0 && thumbnail.height() > 0));
    }
    return 0;
}
