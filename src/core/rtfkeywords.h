#pragma once

#include <cstdint>
#include <string_view>

namespace ostrevel {

// \uN is a signed 16-bit number: a negative N stands for N + 65536.
inline constexpr char32_t kUnicodeWrap = 0x10000;

// The control words the RTF reader gives a meaning; every other word is passed over.
enum class RtfKeyword : std::uint8_t {
    unknown,
    // Document code page and defaults.
    ansi,
    mac,
    pc,
    pca,
    ansicpg,
    deff,
    uc,
    u,
    // Destinations.
    fonttbl,
    colortbl,
    skippedDestination, // pictures, style sheet, info, headers, field instructions, ...
    object,             // skipped, but its result is shown
    objectResult,
    nesttableprops, // a nested row's settings, read as text: real files keep text there
    shppict,        // the picture a reader of pictures shows
    // Lists: their table and the paragraphs that belong to them.
    listtable,
    listoverridetable,
    list,
    listlevel,
    levelnfc,
    levelstartat,
    leveltext,
    levelfollow,
    listid,
    listoverride,
    ls,
    ilvl,
    listtext, // the text a list gives a paragraph: pntext too
    pict,
    // A picture's settings.
    pictureKind, // \pngblip and the others: the kind is the info's variant, a PictureKind
    picw,
    pich,
    picwgoal,
    pichgoal,
    picscalex,
    picscaley,
    wbmbitspixel,
    wbmwidthbytes,
    // Font table and colour table entries.
    f,
    fcharset,
    cpg,
    falt,
    fnil,
    froman,
    fswiss,
    fmodern,
    fscript,
    fdecor,
    ftech,
    fbidi,
    red,
    green,
    blue,
    // Character format.
    plain,
    b,
    i,
    ul, // every underline kind: its style is the info's variant
    ulnone,
    strike,
    striked,
    fs,
    cf,
    cb,
    chcbpat,
    highlight,
    super,
    sub,
    nosupersub,
    up,
    dn,
    caps,
    scaps,
    v,
    // Paragraphs and structure.
    pard,
    par,
    ql,
    qc,
    qr,
    qj,
    li,
    ri,
    fi,
    sb,
    sa,
    sl,
    slmult,
    cell,
    row,
    nestcell,
    nestrow,
    intbl,
    itap,
    // Table rows: the row's and its cells' settings.
    trowd,
    trleft,
    trgaph,
    trrh,
    cellx,
    cellBorder, // \clbrdrt and the others: the side is the info's variant, a TableSide
    rowBorder,  // \trbrdrt and the others, the inner ones too
    paragraphBorder,
    borderStyle, // \brdrs and the others: the style is the info's variant, a BorderStyle
    brdrw,
    brdrcf,
    clcbpat,
    clcfpat,
    clshdng,
    cellVerticalAlignment, // \clvertalt, c and b: the info's variant, a VerticalAlignment
    // A word that stands for one character (\tab, \line, \emdash, \bullet, ...).
    character,
};

struct RtfKeywordInfo {
    RtfKeyword keyword = RtfKeyword::unknown;
    char32_t character = 0;   // for RtfKeyword::character
    std::uint8_t variant = 0; // for words that stand for several settings of one kind
};

// The border a table word sets: a cell's four, and a row's inner ones between its cells.
enum class TableSide : std::uint8_t { left, top, right, bottom, innerHorizontal, innerVertical };

RtfKeywordInfo lookupRtfKeyword(std::string_view word);

} // namespace ostrevel
