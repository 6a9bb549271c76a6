#include "topcells.h"

#include "vcl/richedit/documentview.h"

#include <algorithm>

namespace thumbnailer {

namespace {

// The width of a DOS screen, which NFO art is drawn for; what lies beyond is seldom art.
constexpr int kColumns = 80;
// The rows of a DOS screen: the fewest a document's top is shown in.
constexpr int kFewestRows = 25;

} // namespace

TopCells topCellsOf(const vcl::DocumentView& view) {
    const int cellWidth = view.cellSize().width();
    const int cellHeight = view.cellSize().height();
    // As many rows as make that many columns square.
    const auto rowsFor = [&](int columns) {
        return std::max(kFewestRows, columns * cellWidth / cellHeight);
    };
    const auto widestOf = [&](qint64 rows) {
        qint64 widest = 0;
        for (qint64 line = 0; line < rows && widest < kColumns; ++line)
            widest = std::max(widest, view.xOf({line, view.lineLength(line)}) / cellWidth);
        return static_cast<int>(std::min<qint64>(widest, kColumns));
    };
    // The width is that of the rows 80 columns would take; the rows, those that width takes.
    const qint64 lines = view.lineCount();
    const int widest = widestOf(std::min<qint64>(lines, rowsFor(kColumns)));
    auto rows = static_cast<int>(std::min<qint64>(lines, rowsFor(widest)));
    // The empty lines that end a short document, the one after its last line end among them,
    // would only add black below it.
    while (rows > 0 && view.lineLength(rows - 1) == 0)
        --rows;
    const int columns = widestOf(rows);
    if (columns == 0)
        return {};
    return {columns, rows};
}

} // namespace thumbnailer
