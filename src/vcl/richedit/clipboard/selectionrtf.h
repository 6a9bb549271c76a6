#pragma once

#include "vcl/richedit/input/textposition.h"

#include <QByteArray>
#include <stop_token>

namespace vcl {

class RichParagraphs;
class RunFormats;

// The RTF of part of a rich document, for the clipboard: its text in its runs' fonts, sizes,
// colours and styles, its paragraphs' settings, the table rows it holds whole and their cells,
// its pictures with their data. Made a paragraph at a time, a long one in pieces, when a program
// asks for it; nothing once `stop` is requested. Reads nothing that changes once the document is
// read, so a thread of its own may make it.
QByteArray selectionRtf(const RichParagraphs& paragraphs, const RunFormats& formats,
                        TextPosition from, TextPosition to, std::stop_token stop);

} // namespace vcl
