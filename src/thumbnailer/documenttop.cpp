/*
 * Loads a document with kTopBytes as its length limit and its starting amount, and hands on the
 * text unless it is rich.
 */
#include "documenttop.h"

#include "core/documentloader.h"

#include <utility>

namespace thumbnailer {

DocumentTop readTop(std::unique_ptr<ostrevel::ByteSource> source) {
    ostrevel::DocumentLoader loader(std::move(source), {.maxLength = kTopBytes});
    loader.start(kTopBytes);
    if (loader.isRich())
        return {.rich = true, .plain = nullptr};
    return {.rich = false, .plain = loader.plainText()};
}

} // namespace thumbnailer
