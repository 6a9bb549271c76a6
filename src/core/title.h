#pragma once

#include <string>
#include <string_view>

namespace ostrevel {

// Lower-cases one code point; the platform supplies its Unicode mapping.
using LowerCase = char32_t (*)(char32_t);

// The application title: the executable's file name without its folder, cut at its first dot,
// every character after the first lower-cased.
std::u32string applicationTitle(std::u32string_view executablePath, LowerCase lowerCase);

// The error box's text: the message with a full stop appended unless it is empty or its last
// byte is at most '.' (a blank, '.', '!', ')', ',' ...). Bytes compare unsigned, so a message that
// ends in a UTF-8 sequence gets its full stop.
std::string withFullStop(std::string_view message);

} // namespace ostrevel
