#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostile {

// RTF documents that change the format at every character of one paragraph: what froze a layout
// that compared each format with all before it. `count` is how many changes a document makes.
struct FormatHeavyDocument {
    const char* name;
    std::size_t fullCount; // the size that was seen to freeze
    std::string (*make)(std::size_t count);
    bool paragraphEach = false; // a paragraph for each change, rather than one for them all
};

// Fonts, sizes, bold toggles, colours and table cells, then a table of a row a paragraph, a
// document of pictures and a paragraph of raised and lowered text, in that order.
const std::vector<FormatHeavyDocument>& formatHeavyDocuments();

} // namespace hostile
