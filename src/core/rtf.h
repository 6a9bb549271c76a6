#pragma once

#include "richtext.h"

#include <optional>
#include <string_view>

namespace ostrevel {

// Reads bytes as RTF. Returns nothing when the bytes are not rich text (they do not begin with
// "{\rtf"); otherwise the document as far as it could be read.
std::optional<RichDocument> readRtf(std::string_view bytes);

} // namespace ostrevel
