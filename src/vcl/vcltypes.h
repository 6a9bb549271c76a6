#pragma once

#include <QObject>

// The enumerations that layout data names by their VCL spelling ("alClient", "bsNone", ...).
namespace vcl {
Q_NAMESPACE

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

// Border of a control.
enum class TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

// Border of a form.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
Q_ENUM_NS(TFormBorderStyle)

enum class TPosition { poDesigned, poScreenCenter };
Q_ENUM_NS(TPosition)

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum class TEdgeStyle { esNone, esRaised, esLowered };
Q_ENUM_NS(TEdgeStyle)

} // namespace vcl
