#pragma once

#include "topcells.h"

#include <QImage>
#include <QSize>
#include <memory>

namespace ostrevel {
class PlainText;
}

namespace vcl {
class DocumentView;
struct ViewFormat;
} // namespace vcl

namespace thumbnailer {

// The format the viewer draws a plain document in at its small text size (its default font, white
// on black), on a screen of the given device pixel ratio.
vcl::ViewFormat viewerFormat(int devicePixelRatio);

// The device pixel ratio a picture that is `picture` at ratio 1 is drawn at for a thumbnail of
// `size`: the least whole ratio at which it covers the size, so a large thumbnail is as sharp as
// the viewer on a dense screen instead of scaled up; 1 to 4, the densities desktops scale to.
int ratioFor(QSize picture, int size);

// The cells drawn as the viewer draws them, from the view's top left.
QImage drawCells(const vcl::DocumentView& view, TopCells cells);

// The picture scaled down by area in linear light (scaledByArea) until its longer side is at most
// `size`, its shape kept; a smaller one as it is.
QImage scaledToFit(const QImage& picture, int size);

// A plain document's thumbnail of `size`: its top cells (topCellsOf) drawn as the viewer draws
// them at the ratio that covers the size, scaled to fit it. A null image when they show nothing
// but the page, as the top of an empty file or of one of blanks does: the file manager's own
// icon then says more.
QImage thumbnailOf(std::shared_ptr<const ostrevel::PlainText> text, int size);

} // namespace thumbnailer
