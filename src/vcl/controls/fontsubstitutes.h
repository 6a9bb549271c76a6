#pragma once

namespace vcl {

// Maps the Windows face names that layout data gives to fonts a Linux desktop has, chosen so
// that texts laid out for the original face still fit their controls.
void installFontSubstitutes();

} // namespace vcl
