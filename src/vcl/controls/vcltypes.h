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

// The title bar's boxes of a form; layout data writes them as "biSystemMenu|biMinimize|...".
enum class TBorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4 };
Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
Q_FLAG_NS(TBorderIcons)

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

// Sides of a control that carry its edges; layout data writes them as "ebLeft|ebTop|...".
enum class TEdgeBorder { ebLeft = 0x1, ebTop = 0x2, ebRight = 0x4, ebBottom = 0x8 };
Q_DECLARE_FLAGS(TEdgeBorders, TEdgeBorder)
Q_FLAG_NS(TEdgeBorders)

} // namespace vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TEdgeBorders)
Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TBorderIcons)
