#pragma once

#include <string_view>

namespace ostrevel {

// Content is rich text when it begins with this mark; anything else is shown as plain text.
inline constexpr std::string_view kRichTextMark = "{\\rtf";

inline bool isRichText(std::string_view bytes) {
    return bytes.starts_with(kRichTextMark);
}

} // namespace ostrevel
