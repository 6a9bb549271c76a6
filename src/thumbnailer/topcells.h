#pragma once

namespace vcl {
class DocumentView;
}

namespace thumbnailer {

// The cells at the top left of a document that its thumbnail shows.
struct TopCells {
    int columns = 0;
    int rows = 0;

    bool operator==(const TopCells&) const = default;
};

// The part of a plain document a person knows it by: its first 80 columns, the width NFO art
// is drawn for, and as many rows as keep the picture no taller than wide, but a DOS screen's 25
// at least, so a narrow document still shows its top. A document narrower than 80 columns is as
// wide as its widest row, and empty rows at the bottom are left out. None when those rows hold
// no character. The view's cells must be those of the viewer's small text size at ratio 1, so
// that the shape does not depend on the density the cells are drawn at.
TopCells topCellsOf(const vcl::DocumentView& view);

} // namespace thumbnailer
