/*
 * Derives a title from a path and punctuates a message, keeping no state between calls.
 */
#include "title.h"

namespace ostrevel {

std::u32string applicationTitle(std::u32string_view executablePath, LowerCase lowerCase) {
    std::u32string_view name = executablePath;
    if (const auto slash = name.find_last_of(U'/'); slash != std::u32string_view::npos)
        name.remove_prefix(slash + 1);
    // With the folder already gone, its dots cannot cut the name: /a.b/FOO.x gives FOO. Without a
    // dot, npos keeps it whole.
    name = name.substr(0, name.find(U'.'));
    std::u32string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = lowerCase(title[i]);
    return title;
}

std::string withFullStop(std::string_view message) {
    std::string text(message);
    // Emptiness is tested first because back() on an empty string is undefined.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace ostrevel
