// Positions as the viewport's points and as the flat offsets that accessibility counts.
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/trichedit.h"

#include <algorithm>
#include <cmath>

namespace vcl {

// Scales logical to device pixels, which the placement works in. Flooring keeps points left of or
// above the viewport negative: at ratio 1.5, -1 becomes -2, where a plain cast would give -1.
TextPosition TRichEdit::PositionAt(QPoint viewportPoint) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return placement().positionAt(static_cast<qint64>(std::floor(viewportPoint.x() * ratio)),
                                  static_cast<qint64>(std::floor(viewportPoint.y() * ratio)));
}

// Flooring means a trip back through PositionAt can land short: at ratio 1.5, device x 7 gives 4,
// which scales back to 6.
QPoint TRichEdit::PointAt(TextPosition position) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    const QPoint device = placement().pointAt(position);
    return QPoint(static_cast<int>(std::floor(device.x() / ratio)),
                  static_cast<int>(std::floor(device.y() / ratio)));
}

qint64 TRichEdit::OffsetOf(TextPosition position) const {
    return view_->offsetOf(position);
}

TextPosition TRichEdit::PositionOfOffset(qint64 offset) const {
    return view_->positionOfOffset(offset);
}

qint64 TRichEdit::CharacterCount() const {
    return view_->characterCount();
}

QString TRichEdit::TextInOffsets(qint64 start, qint64 end) const {
    return view_->offsetText(start, end);
}

// toLogical rounds outward, so the rectangle covers the whole character and neighbours' rectangles
// may overlap.
QRect TRichEdit::CharacterRect(qint64 offset) const {
    return toLogical(placement().characterRect(PositionOfOffset(offset)));
}

} // namespace vcl
