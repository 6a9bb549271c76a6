/*
 * Walks a line cell by cell: read() measures the cell at the current place, and next() adds those
 * measurements to the place before reading again.
 */
#include "linecells.h"

#include "utf8.h"

namespace ostrevel {

CellWalker::CellWalker(std::string_view line, CellPlace from) : line_(line), place_(from) {
    read();
}

std::string_view CellWalker::marks() const {
    return line_.substr(marksStart_, end_ - marksStart_);
}

void CellWalker::next() {
    // The width, units and end still describe the cell being left; read() overwrites them.
    place_.column += static_cast<std::uint64_t>(width_);
    place_.units += units_;
    place_.index = end_;
    read();
}

void CellWalker::read() {
    if (atEnd()) {
        character_ = 0;
        width_ = 0;
        // This leaves marks() empty, and another next() adds no columns or units.
        marksStart_ = end_ = line_.size();
        units_ = 0;
        return;
    }
    const std::uint64_t at = place_.index;
    const char* data = line_.data();
    character_ = utf8::decodeWellFormed(data + at);
    if (character_ == '\t')
        width_ = static_cast<int>(nextTabStop(place_.column) - place_.column);
    else
        width_ = cellsOf(character_, at == 0 || data[at - 1] == '\t');
    units_ = static_cast<std::uint64_t>(utf8::utf16UnitsOf(data[at]));
    end_ = marksStart_ = at + static_cast<std::uint64_t>(utf8::lengthOf(data[at]));
    // The marks after it are drawn on it; a mark after a tab has a cell of its own.
    while (character_ != '\t' && end_ < line_.size() &&
           static_cast<unsigned char>(data[end_]) >= 0x80) {
        const char32_t mark = utf8::decodeWellFormed(data + end_);
        // A character with a width of its own starts the next cell, so end_ stays before it.
        if (cellWidth(mark) != 0)
            break;
        // An e with one two-byte mark ends at + 3 and counts 2 units.
        units_ += static_cast<std::uint64_t>(utf8::utf16UnitsOf(data[end_]));
        end_ += static_cast<std::uint64_t>(utf8::lengthOf(data[end_]));
    }
}

} // namespace ostrevel
