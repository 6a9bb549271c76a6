/*
 * Draws the top cells of a plain text through the viewer's view and scales the picture down to the
 * size asked for. The cells are first measured at ratio 1, which decides the whole ratio they are
 * then drawn at. A null image comes back when there are no columns or no pixel differs from the
 * background.
 */
#include "thumbnail.h"

#include "areascale.h"
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/faces/viewformat.h"
#include "vcl/richedit/plain/glyphatlas.h"
#include "vcl/richedit/plain/plainview.h"

#include <QPalette>
#include <algorithm>

namespace thumbnailer {

namespace {

// Qt's device-independent pixels: a thumbnail is drawn for no screen, so for the density the
// viewer's layout is measured in.
constexpr double kLogicalDpi = 96;
// The densest screens desktops scale to.
constexpr int kMostRatio = 4;

// Whether any pixel differs from the page's colour.
bool holdsInk(const QImage& picture, QRgb page) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (std::any_of(line, line + picture.width(), [page](QRgb pixel) { return pixel != page; }))
            return true;
    }
    return false;
}

} // namespace

vcl::ViewFormat viewerFormat(int devicePixelRatio) {
    return vcl::makeViewFormat(vcl::defaultViewerFont(), Qt::black, QPalette(),
                               kLogicalDpi * devicePixelRatio);
}

// Rounds up, so that the picture is drawn at least as large as asked and then shrunk: 200 pixels
// for a size of 512 give 711 / 200 = 3. For 50 pixels the 11 is capped at 4. The inner max keeps
// an empty picture from dividing by zero.
int ratioFor(QSize picture, int size) {
    const int longer = std::max(1, std::max(picture.width(), picture.height()));
    return std::clamp((size + longer - 1) / longer, 1, kMostRatio);
}

QImage drawCells(const vcl::DocumentView& view, TopCells cells) {
    const QSize cell = view.cellSize();
    QImage picture(cells.columns * cell.width(), cells.rows * cell.height(),
                   vcl::GlyphAtlas::kFormat);
    vcl::PaintRequest request;
    request.clip = picture.rect();
    view.paint(picture, request);
    return picture;
}

QImage scaledToFit(const QImage& picture, int size) {
    // A smaller picture is left as it is, never enlarged.
    if (std::max(picture.width(), picture.height()) <= size)
        return picture;
    QSize target = picture.size().scaled(size, size, Qt::KeepAspectRatio);
    // A very long picture can lose its short side to rounding: 640 by 2 fitted to 128 gives a
    // height of 0, raised here to 1.
    return scaledByArea(picture, target.expandedTo(QSize(1, 1)));
}

QImage thumbnailOf(std::shared_ptr<const ostrevel::PlainText> text, int size) {
    vcl::PlainView view(std::move(text));
    const vcl::ViewFormat format = viewerFormat(1);
    view.setFormat(format);
    const TopCells cells = topCellsOf(view);
    if (cells.columns == 0)
        return {};
    const QSize cell = view.cellSize();
    const int ratio =
        ratioFor(QSize(cells.columns * cell.width(), cells.rows * cell.height()), size);
    // The cells chosen at ratio 1 are kept; only their size in pixels is read again when drawing.
    if (ratio != 1)
        view.setFormat(viewerFormat(ratio));
    const QImage picture = drawCells(view, cells);
    // Looked at before scaling, which could average faint ink away into the page's colour.
    if (!holdsInk(picture, format.background.rgb()))
        return {};
    return scaledToFit(picture, size);
}

} // namespace thumbnailer
