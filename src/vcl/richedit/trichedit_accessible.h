#pragma once

class QWidget;

namespace vcl {

class TRichEdit;

// Screen readers reach the viewer's text, caret and selection through Qt's text interface.
// Installing is done once, by the first viewer made.
void installRichEditAccessibility();
// Tells assistive tools that the caret or selection moved, or the whole text changed.
void notifyRichEditAccessibility(TRichEdit* edit, bool textChanged);

} // namespace vcl
