// ostrevel-thumbnailer -s SIZE INPUT OUTPUT: a PNG of a plain document's top as the viewer draws
// it, for file managers.
#include "commandline.h"
#include "core/documentfile.h"
#include "documenttop.h"
#include "headlessapplication.h"
#include "pngoutput.h"
#include "thumbnail.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

// No picture was written: the file manager shows its own icon.
constexpr int kExitFailed = 1;
// Arguments that are no request, as the usual tools tell them from a failure.
constexpr int kExitUsage = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "ostrevel-thumbnailer: %s\n", message.c_str());
    return kExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<thumbnailer::ThumbnailRequest> request = thumbnailer::parseCommandLine(
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>());
    if (!request) {
        std::fputs("usage: ostrevel-thumbnailer -s SIZE INPUT OUTPUT\n", stderr);
        return kExitUsage;
    }

    // The document is read before Qt starts, so that what cannot be drawn fails at once.
    std::optional<ostrevel::DocumentFile> file = ostrevel::DocumentFile::open(request->input);
    if (!file)
        return fail(request->input + ": not a regular file that can be read");
    thumbnailer::DocumentTop top;
    try {
        top = thumbnailer::readTop(std::make_unique<ostrevel::DocumentFile>(std::move(*file)));
    } catch (const std::bad_alloc&) {
        return fail(request->input + ": out of memory");
    }
    if (top.rich)
        return fail(request->input + ": rich text, which has no thumbnail");

    // Qt is handed the program's name alone, so that no argument acts as one of its options.
    const thumbnailer::HeadlessApplication application(
        argc > 0 && argv[0] != nullptr ? argv[0] : "ostrevel-thumbnailer",
        thumbnailer::folderOf(request->output));

    const QImage thumbnail = thumbnailer::thumbnailOf(top.plain, request->size);
    if (thumbnail.isNull())
        return fail(request->input + ": nothing to draw at its top");
    std::string error;
    if (!thumbnailer::writePng(thumbnail, request->output, error))
        return fail(request->output + ": " + error);
    return 0;
}
