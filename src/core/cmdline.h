#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrevel {

// The arguments of a whole command line (the program's own name first, then its arguments),
// cut the way the Windows start-up code cuts them. The program's name is passed over.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The document path: every argument in order, each followed by one blank. An empty argument
// (a quoted "" handed over already cut) adds nothing, as it yields no token when a line is cut.
std::string documentPath(const std::vector<std::string>& arguments);

} // namespace ostrevel
