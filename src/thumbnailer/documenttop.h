#pragma once

#include "core/bytesource.h"
#include "core/plaintext.h"

#include <cstddef>
#include <memory>

namespace thumbnailer {

// All of a document that a thumbnail draws from. A thumbnail shows at most 80 columns of its
// first rows, 49 of them in the viewer's cells of 8 by 13 pixels (see topcells.h), which 64 KB
// holds in any encoding, UTF-32 and marks included, and in UTF-16 rows of 400 characters of art
// (a block is 2 bytes there and 3 once decoded). The loader chooses an encoding from no less,
// which is enough to tell it in any real file.
inline constexpr std::size_t kTopBytes = std::size_t{64} << 10;

// The top of a document as the viewer reads it: rich text when its content says so, else plain
// text in the encoding its first piece shows.
struct DocumentTop {
    bool rich = false;
    std::shared_ptr<const ostrevel::PlainText> plain; // plain text only
};

// Reads no more of the source than kTopBytes, and keeps no more text. Throws std::bad_alloc
// when even that does not fit.
DocumentTop readTop(std::unique_ptr<ostrevel::ByteSource> source);

} // namespace thumbnailer
