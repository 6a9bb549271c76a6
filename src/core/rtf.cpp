#include "rtf.h"

#include "richdocumentbuilder.h"
#include "rtfcodepage.h"
#include "rtfcolorentries.h"
#include "rtfgroupstack.h"
#include "rtfkeywords.h"
#include "rtflists.h"
#include "rtfpicturereader.h"
#include "rtfrowdefinition.h"
#include "rtftextdecoder.h"
#include "rtftokenizer.h"
#include "symbolfonts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ostrevel {

namespace {

// No font named: a character format or a list level without \f.
constexpr std::int32_t kNoFont = -1;
// \fs without a number: RTF's default of 12 points.
constexpr std::int32_t kDefaultSizeHalfPoints = 24;
// \upN and \dnN beyond Word's largest size are clamped like sizes.
constexpr std::int32_t kMaxShiftHalfPoints = kMaxSizeHalfPoints;
// \up and \dn without a number: RTF's default of 3 points.
constexpr std::int32_t kDefaultShiftHalfPoints = 6;
// \ucN beyond this is clamped: no fallback is longer.
constexpr std::int32_t kMaxUnicodeSkip = 0xFFFF;

constexpr char32_t kNoBreakSpace = 0x00A0;
// Word's levels of a list, the last of them.
constexpr std::int32_t kLastListLevel = 8;
// A level's text holds a few characters; a hostile one holds no more than this.
constexpr std::size_t kMostLevelText = 64;
constexpr char32_t kNonBreakingHyphen = 0x2011;
// Formats built and kept for text that comes back to them: more than a paragraph of a word
// processor's mostly moves between, few enough to search in a moment.
constexpr std::size_t kBuiltFormats = 8;

enum class Destination : std::uint8_t {
    text,
    fontTable,
    fontTableStar,   // a {\* group in a font entry: skipped, but for the entry's \falt name
    fontAlternative, // the \falt name
    colorTable,
    starred, // a {\* group before its first word, which says whether it is read
    skipped,
    object,  // only its result is read
    picture, // its settings and data
    listTable,
    levelText,         // a list level's number's text: its bytes are its own, not a code page's
    listOverrideTable, // which \ls stands for which list
};

enum CharFlag : std::uint8_t {
    kBold = 1,
    kItalic = 2,
    kStrikeOut = 4,
    kDoubleStrike = 8,
    kCaps = 16,
    kSmallCaps = 32,
    kHidden = 64,
};

// Group states are kept small (every group that changes one holds its own copy), so the clamped
// values are stored in 16 bits.
static_assert(kMaxSizeHalfPoints <= std::numeric_limits<std::int16_t>::max() &&
              kWidestPageTwips <= std::numeric_limits<std::int16_t>::max());

// The character format as the input states it; turned into a CharFormat only when text comes.
struct CharKey {
    std::int32_t font = kNoFont;
    std::int32_t colorIndex = 0;      // 0: automatic
    std::int32_t shadingIndex = 0;    // \cb or \chcbpat; 0: none
    std::int32_t highlightIndex = 0;  // \highlight, over the shading; 0: none
    std::int16_t sizeHalfPoints = 0;  // 0: unset
    std::int16_t shiftHalfPoints = 0; // \up positive, \dn negative
    std::uint8_t flags = 0;
    UnderlineStyle underline = UnderlineStyle::none;
    Script script = Script::normal;

    bool operator==(const CharKey&) const = default;
};

struct ParagraphKey {
    std::int16_t list = 0;    // \ls: 0 in none
    std::uint8_t level = 0;   // \ilvl
    std::int16_t nesting = 0; // \itap: 1 in a table, more in a table inside a cell
    bool inTable = false;     // \intbl
    std::int16_t leftIndentTwips = 0;
    std::int16_t rightIndentTwips = 0;
    std::int16_t firstLineIndentTwips = 0;
    std::int16_t spaceBeforeTwips = 0;
    std::int16_t spaceAfterTwips = 0;
    std::int16_t lineSpacing = 0;     // \sl's number: 0 single, negative exactly, positive at least
    bool lineSpacingMultiple = false; // \slmult1: the number is in 240ths of a line
    std::uint8_t alignment = static_cast<std::uint8_t>(Alignment::left);

    ParagraphFormat format() const {
        ParagraphFormat format;
        format.alignment = static_cast<Alignment>(alignment);
        format.leftIndentTwips = leftIndentTwips;
        format.rightIndentTwips = rightIndentTwips;
        format.firstLineIndentTwips = firstLineIndentTwips;
        format.spaceBeforeTwips = spaceBeforeTwips;
        format.spaceAfterTwips = spaceAfterTwips;
        if (lineSpacing != 0) {
            format.lineSpacing = lineSpacingMultiple ? LineSpacing::multiple
                                 : lineSpacing > 0   ? LineSpacing::atLeast
                                                     : LineSpacing::exactly;
            // A multiple's sign says nothing: its size counts.
            format.lineSpacingValue = static_cast<std::int16_t>(std::abs(lineSpacing));
        }
        return format;
    }
};

struct GroupState {
    CharKey chars;
    ParagraphKey paragraph;
    std::uint16_t unicodeSkip = 1;
    Destination destination = Destination::text;
    // Inside a nested row's settings, read as text: their row and cell settings are not the
    // row's that holds them.
    bool nestedRowSettings = false;
};
static_assert(sizeof(GroupState) <= 56);

struct Font {
    std::string name;
    std::string alternative;
    FontKind kind = FontKind::nil;
    std::int32_t charset = 0;
    std::int32_t codePage = 0; // \cpgN; 0: follow the charset
};

bool flagOn(const std::optional<std::int32_t>& parameter) {
    return !parameter || *parameter != 0;
}

std::int16_t clampIndent(const std::optional<std::int32_t>& parameter) {
    return static_cast<std::int16_t>(
        std::clamp(parameter.value_or(0), -kWidestPageTwips, kWidestPageTwips));
}

std::int16_t clampShift(const std::optional<std::int32_t>& parameter) {
    return static_cast<std::int16_t>(
        std::clamp(parameter.value_or(kDefaultShiftHalfPoints), 0, kMaxShiftHalfPoints));
}

// Every run copies its font's face name, so a hostile name of megabytes used by many runs would
// fill memory; Windows keeps no more of a face name than this many characters anyway.
constexpr std::size_t kMaxFaceNameCharacters = 31;

void cutFaceName(std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kMaxFaceNameCharacters) {
            name.erase(i);
            return;
        }
    }
}

std::uint8_t alignmentKey(Alignment alignment) {
    return static_cast<std::uint8_t>(alignment);
}

void trimBlanks(std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
}

// Gives the tokens their meaning and builds the document's paragraphs as they end.
class ContentReader {
public:
    ContentReader() : stack_(GroupState{}) {}

    bool hasParagraphs() const { return builder_.hasParagraphs(); }
    std::vector<Paragraph> takeParagraphs() { return builder_.takeParagraphs(openParagraph()); }

    std::vector<Paragraph> finish() {
        flushPending();
        builder_.finish(openParagraph());
        return builder_.takeParagraphs(openParagraph());
    }

    void groupStart() {
        flushPending();
        pendingSkip_ = 0;
        skipIfStarred(); // a group before the first word: none of ours
        ++depth_;
        stack_.push();
    }

    void groupEnd() {
        flushPending();
        pendingSkip_ = 0;
        const Destination closing = stack_.top().destination;
        const bool hiddenPicture = (stack_.top().chars.flags & kHidden) != 0;
        if (closing == Destination::fontTable && fontEntryOpen_)
            commitFont(); // an entry without its ';' still counts
        if (closing == Destination::colorTable && colorEntryOpen_)
            commitColor();
        if (depth_ > 0 && --depth_ == 0)
            closingParagraph_ = stack_.top().paragraph.format();
        if (stack_.pop())
            formatStale_ = true;
        if (closing == Destination::picture && stack_.top().destination != Destination::picture)
            finishPicture(hiddenPicture);
    }

    void controlWord(std::string_view word, std::optional<std::int32_t> parameter) {
        flushLeadByte();
        const Destination destination = stack_.top().destination;
        if (destination == Destination::skipped)
            return;
        const RtfKeywordInfo info = lookupRtfKeyword(word);
        if (pendingSkip_ > 0) {
            if (info.keyword == RtfKeyword::character) {
                --pendingSkip_;
                return;
            }
            pendingSkip_ = 0; // a fallback never swallows structure: other words end it
        }
        if (destination == Destination::starred) {
            starredWord(info.keyword);
            return;
        }
        if (documentWord(info.keyword, parameter) || destinationWord(info.keyword))
            return;
        switch (destination) {
        case Destination::text:
            textWord(info, parameter);
            break;
        case Destination::fontTable:
            fontTableWord(info.keyword, parameter);
            break;
        case Destination::fontTableStar:
            stack_.mutableTop().destination = info.keyword == RtfKeyword::falt
                                                  ? Destination::fontAlternative
                                                  : Destination::skipped;
            break;
        case Destination::colorTable:
            colorTableWord(info.keyword, parameter);
            break;
        case Destination::picture:
            picture_.word(info, parameter);
            break;
        case Destination::listTable:
        case Destination::levelText:
        case Destination::listOverrideTable:
            listWord(info.keyword, parameter);
            break;
        case Destination::fontAlternative:
        case Destination::starred:
        case Destination::skipped:
        case Destination::object:
            break;
        }
    }

    void controlSymbol(char symbol) {
        flushLeadByte();
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (stack_.top().destination == Destination::starred) {
            stack_.mutableTop().destination = Destination::skipped;
            return;
        }
        switch (symbol) {
        case '*':
            if (stack_.top().destination == Destination::fontTable)
                stack_.mutableTop().destination = Destination::fontTableStar;
            else if (stack_.top().destination == Destination::text)
                stack_.mutableTop().destination = Destination::starred;
            else
                stack_.mutableTop().destination = Destination::skipped;
            break;
        case '\\':
        case '{':
        case '}':
            emitCharacter(static_cast<char32_t>(symbol));
            break;
        case '~':
            emitCharacter(kNoBreakSpace);
            break;
        case '_':
            emitCharacter(kNonBreakingHyphen);
            break;
        case '\n':
        case '\r':
            endParagraph(); // a backslash before a line end is \par
            break;
        default:
            break; // \- (lines never wrap here, so optional hyphens never show), \: \| ...
        }
    }

    void hexByte(std::uint8_t byte) {
        skipIfStarred();
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (stack_.top().destination == Destination::levelText) {
            levelTextCharacter(byte);
            return;
        }
        if (std::string* out = sink())
            decoder_.byte(byte, codePage(), *out);
    }

    void text(std::string_view bytes) {
        skipIfStarred();
        if (pendingSkip_ > 0) {
            const std::size_t skip = std::min<std::size_t>(pendingSkip_, bytes.size());
            pendingSkip_ -= static_cast<std::int32_t>(skip);
            bytes.remove_prefix(skip);
        }
        switch (stack_.top().destination) {
        case Destination::text:
            if (std::string* out = sink(); out != nullptr && !bytes.empty())
                decoder_.bytes(bytes, codePage(), *out);
            break;
        case Destination::fontTable:
            fontTableText(bytes);
            break;
        case Destination::fontAlternative:
            if (fontEntryOpen_)
                decoder_.bytes(bytes, codePage(), fontEntry_.alternative);
            break;
        case Destination::colorTable:
            for (const char c : bytes)
                if (c == ';')
                    commitColor();
            break;
        case Destination::picture:
            picture_.hex(bytes);
            break;
        case Destination::levelText:
            // A ';' ends the level's text; what follows it in the group is none of it.
            for (const char c : bytes.substr(0, bytes.find(';')))
                levelTextCharacter(static_cast<unsigned char>(c));
            if (bytes.find(';') != std::string_view::npos)
                stack_.mutableTop().destination = Destination::skipped;
            break;
        case Destination::listTable:
        case Destination::listOverrideTable:
        case Destination::fontTableStar:
        case Destination::starred:
        case Destination::skipped:
        case Destination::object:
            break;
        }
    }

    // Raw data: a picture's, else (objects, data of other destinations) never shown.
    void binaryData(std::string_view bytes) {
        if (stack_.top().destination == Destination::picture)
            picture_.binary(bytes);
    }

    // A colour table's entries in their usual form are read from the bytes at once: the table
    // comes before the text, and may hold millions.
    std::size_t readAhead(std::string_view bytes) {
        if (stack_.top().destination != Destination::colorTable || pendingSkip_ > 0)
            return 0;
        const std::size_t read = readPlainColorEntries(bytes, colors_);
        if (read > 0) {
            flushLeadByte();
            colorsChanged();
        }
        return read;
    }

private:
    // A {\* group that brings text or data before any word is none of ours.
    void skipIfStarred() {
        if (stack_.top().destination == Destination::starred)
            stack_.mutableTop().destination = Destination::skipped;
    }

    // The first word of a {\* group in text: a destination we read, or one we pass over.
    void starredWord(RtfKeyword keyword) {
        switch (keyword) {
        case RtfKeyword::listtable:
            stack_.mutableTop().destination = Destination::listTable;
            break;
        case RtfKeyword::listoverridetable:
            stack_.mutableTop().destination = Destination::listOverrideTable;
            break;
        case RtfKeyword::shppict:
            // The picture in the form readers of pictures take, beside its older form in
            // \nonshppict.
            stack_.mutableTop().destination = Destination::text;
            break;
        case RtfKeyword::nesttableprops:
            // A nested row's settings; files are seen that keep text there, and LibreOffice
            // shows it.
            stack_.mutableTop().destination = Destination::text;
            stack_.mutableTop().nestedRowSettings = true;
            break;
        default:
            stack_.mutableTop().destination = Destination::skipped;
            break;
        }
    }

    // The settings of the paragraph being read; a last paragraph without \par keeps those that
    // held where its text was.
    ParagraphFormat openParagraph() const {
        return depth_ == 0 ? closingParagraph_ : stack_.top().paragraph.format();
    }

    // Words that mean the same in every destination. Returns whether the word was one.
    bool documentWord(RtfKeyword keyword, const std::optional<std::int32_t>& parameter) {
        switch (keyword) {
        case RtfKeyword::ansi:
            setDocumentCodePage(kCodePageAnsiLatin);
            return true;
        case RtfKeyword::mac:
            setDocumentCodePage(kCodePageMacRoman);
            return true;
        case RtfKeyword::pc:
            setDocumentCodePage(kCodePageOem);
            return true;
        case RtfKeyword::pca:
            setDocumentCodePage(kCodePageOemLatin);
            return true;
        case RtfKeyword::ansicpg:
            if (parameter && *parameter > 0)
                setDocumentCodePage(*parameter);
            return true;
        case RtfKeyword::deff:
            // Text without \f (or after \plain) is in the default font: its face and code page.
            defaultFont_ = parameter.value_or(0);
            codePageStale_ = true;
            forgetBuiltFormats();
            return true;
        case RtfKeyword::uc:
            stack_.mutableTop().unicodeSkip =
                static_cast<std::uint16_t>(std::clamp(parameter.value_or(1), 0, kMaxUnicodeSkip));
            return true;
        case RtfKeyword::u:
            unicode(parameter.value_or(0));
            return true;
        default:
            return false;
        }
    }

    // Words that choose what the current group is. Returns whether the word was one.
    bool destinationWord(RtfKeyword keyword) {
        switch (keyword) {
        case RtfKeyword::fonttbl:
            stack_.mutableTop().destination = Destination::fontTable;
            return true;
        case RtfKeyword::colortbl:
            stack_.mutableTop().destination = Destination::colorTable;
            colorEntryOpen_ = false;
            red_ = green_ = blue_ = 0;
            return true;
        case RtfKeyword::skippedDestination:
            stack_.mutableTop().destination = Destination::skipped;
            return true;
        case RtfKeyword::object:
            stack_.mutableTop().destination = Destination::object;
            return true;
        case RtfKeyword::pict:
            if (stack_.top().destination != Destination::text) {
                stack_.mutableTop().destination = Destination::skipped;
                return true;
            }
            stack_.mutableTop().destination = Destination::picture;
            picture_.start();
            return true;
        case RtfKeyword::objectResult:
            if (stack_.top().destination == Destination::object)
                stack_.mutableTop().destination = Destination::text;
            return true;
        default:
            return false;
        }
    }

    void textWord(const RtfKeywordInfo& info, const std::optional<std::int32_t>& parameter) {
        switch (info.keyword) {
        case RtfKeyword::f:
            charKey().font = parameter.value_or(0);
            break;
        case RtfKeyword::fs: {
            const std::int32_t size = parameter.value_or(kDefaultSizeHalfPoints);
            charKey().sizeHalfPoints =
                static_cast<std::int16_t>(size > 0 ? std::min(size, kMaxSizeHalfPoints) : 0);
            break;
        }
        case RtfKeyword::cf:
            charKey().colorIndex = parameter.value_or(0);
            break;
        case RtfKeyword::cb:
        case RtfKeyword::chcbpat:
            charKey().shadingIndex = parameter.value_or(0);
            break;
        case RtfKeyword::highlight:
            charKey().highlightIndex = parameter.value_or(0);
            break;
        case RtfKeyword::super:
            charKey().script = flagOn(parameter) ? Script::superscript : Script::normal;
            break;
        case RtfKeyword::sub:
            charKey().script = flagOn(parameter) ? Script::subscript : Script::normal;
            break;
        case RtfKeyword::nosupersub:
            charKey().script = Script::normal;
            break;
        case RtfKeyword::up:
            charKey().shiftHalfPoints = clampShift(parameter);
            break;
        case RtfKeyword::dn:
            charKey().shiftHalfPoints = static_cast<std::int16_t>(-clampShift(parameter));
            break;
        case RtfKeyword::caps:
            setFlag(kCaps, flagOn(parameter));
            break;
        case RtfKeyword::scaps:
            setFlag(kSmallCaps, flagOn(parameter));
            break;
        case RtfKeyword::v:
            setFlag(kHidden, flagOn(parameter));
            break;
        case RtfKeyword::plain:
            charKey() = CharKey{};
            break;
        case RtfKeyword::b:
            setFlag(kBold, flagOn(parameter));
            break;
        case RtfKeyword::i:
            setFlag(kItalic, flagOn(parameter));
            break;
        case RtfKeyword::ul:
            charKey().underline = flagOn(parameter) ? static_cast<UnderlineStyle>(info.variant)
                                                    : UnderlineStyle::none;
            break;
        case RtfKeyword::ulnone:
            charKey().underline = UnderlineStyle::none;
            break;
        case RtfKeyword::strike:
            setFlag(kStrikeOut, flagOn(parameter));
            break;
        case RtfKeyword::striked:
            setFlag(kDoubleStrike, flagOn(parameter));
            break;
        case RtfKeyword::pard:
            stack_.mutableTop().paragraph = ParagraphKey{};
            break;
        case RtfKeyword::par:
            endParagraph();
            break;
        case RtfKeyword::ql:
            stack_.mutableTop().paragraph.alignment = alignmentKey(Alignment::left);
            break;
        case RtfKeyword::qc:
            stack_.mutableTop().paragraph.alignment = alignmentKey(Alignment::center);
            break;
        case RtfKeyword::qr:
            stack_.mutableTop().paragraph.alignment = alignmentKey(Alignment::right);
            break;
        case RtfKeyword::qj:
            stack_.mutableTop().paragraph.alignment = alignmentKey(Alignment::justify);
            break;
        case RtfKeyword::li:
            stack_.mutableTop().paragraph.leftIndentTwips = clampIndent(parameter);
            break;
        case RtfKeyword::ri:
            stack_.mutableTop().paragraph.rightIndentTwips = clampIndent(parameter);
            break;
        case RtfKeyword::fi:
            stack_.mutableTop().paragraph.firstLineIndentTwips = clampIndent(parameter);
            break;
        case RtfKeyword::sb:
            stack_.mutableTop().paragraph.spaceBeforeTwips = clampIndent(parameter);
            break;
        case RtfKeyword::sa:
            stack_.mutableTop().paragraph.spaceAfterTwips = clampIndent(parameter);
            break;
        case RtfKeyword::sl:
            stack_.mutableTop().paragraph.lineSpacing = clampIndent(parameter);
            break;
        case RtfKeyword::slmult:
            stack_.mutableTop().paragraph.lineSpacingMultiple = flagOn(parameter);
            break;
        case RtfKeyword::cell:
            if (stack_.top().paragraph.nesting > 1)
                emitCharacter(U'\t'); // a cell of a table inside a cell
            else
                endCell();
            break;
        case RtfKeyword::row:
            if (stack_.top().paragraph.nesting > 1)
                emitCharacter(kLineSeparator);
            else
                endRow();
            break;
        case RtfKeyword::nestcell:
            // A table inside a cell keeps its text in order and its cells apart: tabs between
            // them, a line for each of its rows.
            emitCharacter(U'\t');
            break;
        case RtfKeyword::nestrow:
            emitCharacter(kLineSeparator);
            break;
        case RtfKeyword::ls:
            stack_.mutableTop().paragraph.list = clampIndent(parameter);
            break;
        case RtfKeyword::ilvl:
            stack_.mutableTop().paragraph.level =
                static_cast<std::uint8_t>(std::clamp(parameter.value_or(0), 0, kLastListLevel));
            break;
        case RtfKeyword::listtext:
            paragraphHasListText_ = true;
            break;
        case RtfKeyword::intbl:
            stack_.mutableTop().paragraph.inTable = flagOn(parameter);
            break;
        case RtfKeyword::itap:
            stack_.mutableTop().paragraph.nesting = clampIndent(parameter);
            break;
        case RtfKeyword::trowd:
        case RtfKeyword::trleft:
        case RtfKeyword::trgaph:
        case RtfKeyword::trrh:
        case RtfKeyword::cellx:
        case RtfKeyword::cellBorder:
        case RtfKeyword::rowBorder:
        case RtfKeyword::paragraphBorder:
        case RtfKeyword::borderStyle:
        case RtfKeyword::brdrw:
        case RtfKeyword::brdrcf:
        case RtfKeyword::clcbpat:
        case RtfKeyword::clcfpat:
        case RtfKeyword::clshdng:
        case RtfKeyword::cellVerticalAlignment:
            if (!stack_.top().nestedRowSettings)
                rowWord(info, parameter);
            break;
        case RtfKeyword::character:
            emitCharacter(info.character);
            break;
        default:
            break; // unknown words are passed over
        }
    }

    // The words that define a table row and its cells; colours are the document's.
    void rowWord(const RtfKeywordInfo& info, const std::optional<std::int32_t>& parameter) {
        rowDefinition_.word(
            info, parameter, [this](std::int32_t index) { return tableColor(index); });
    }

    // The words of the list table and of its overrides.
    void listWord(RtfKeyword keyword, const std::optional<std::int32_t>& parameter) {
        const std::int32_t value = parameter.value_or(0);
        const bool overrides = stack_.top().destination == Destination::listOverrideTable;
        switch (keyword) {
        case RtfKeyword::list:
            listLevels_.clear();
            levelFonts_.clear();
            break;
        case RtfKeyword::listlevel:
            listLevels_.emplace_back();
            levelFonts_.push_back(kNoFont);
            break;
        case RtfKeyword::levelnfc:
            if (!listLevels_.empty())
                listLevels_.back().numbering = numberingOf(value);
            break;
        case RtfKeyword::levelstartat:
            if (!listLevels_.empty())
                listLevels_.back().startAt = value;
            break;
        case RtfKeyword::levelfollow:
            if (!listLevels_.empty())
                listLevels_.back().follow = value == 1 ? U' ' : value == 2 ? 0 : U'\t';
            break;
        case RtfKeyword::f:
            if (!levelFonts_.empty())
                levelFonts_.back() = value;
            break;
        case RtfKeyword::leveltext:
            if (!listLevels_.empty()) {
                stack_.mutableTop().destination = Destination::levelText;
                listLevels_.back().text.clear();
            }
            break;
        case RtfKeyword::listid:
            if (overrides)
                overrideList_ = value;
            else
                addList(value);
            break;
        case RtfKeyword::ls:
            if (overrides)
                lists_.addOverride(value, overrideList_);
            break;
        default:
            break;
        }
    }

    static ListNumbering numberingOf(std::int32_t levelnfc) {
        switch (levelnfc) {
        case 1:
            return ListNumbering::upperRoman;
        case 2:
            return ListNumbering::lowerRoman;
        case 3:
            return ListNumbering::upperLetter;
        case 4:
            return ListNumbering::lowerLetter;
        case 23:
            return ListNumbering::bullet;
        case 255:
            return ListNumbering::none;
        default:
            return ListNumbering::decimal;
        }
    }

    // A character of a level's text as written: its first is the length of the rest, then the
    // text with the levels' placeholders (bytes 0 to 8) in it. A \u character comes whole.
    void levelTextCharacter(char32_t c) {
        if (!listLevels_.empty() && listLevels_.back().text.size() < kMostLevelText)
            listLevels_.back().text += c;
    }

    // The list whose levels were read: their texts cut to their lengths, their bytes read as
    // their fonts show them.
    void addList(std::int32_t id) {
        for (std::size_t i = 0; i < listLevels_.size(); ++i) {
            std::u32string& text = listLevels_[i].text;
            const std::size_t length =
                text.empty() ? 0 : std::min<std::size_t>(text[0], text.size() - 1);
            text = text.substr(text.empty() ? 0 : 1, length);
            const auto font = fonts_.find(levelFonts_[i]);
            const SymbolFont symbol =
                font != fonts_.end() ? symbolFontNamed(font->second.name) : SymbolFont::none;
            CodePage& page = codePages_.get(kCodePageAnsiLatin);
            for (char32_t& c : text)
                if (symbol != SymbolFont::none && c >= 0x20 && c <= 0xFF)
                    c = symbolFontCharacter(symbol, static_cast<std::uint8_t>(c));
                else if (symbol != SymbolFont::none)
                    c = page.decodeUnicode(c);
                else if (c >= 0x80 && c <= 0xFF)
                    c = page.decodeByte(static_cast<std::uint8_t>(c));
        }
        lists_.addList(id, std::move(listLevels_));
        listLevels_.clear();
        levelFonts_.clear();
    }

    // A paragraph's first text: a paragraph of a list counts on in it, and where the file gives
    // it no list text, its number or bullet comes first.
    void startParagraphText() {
        paragraphText_ = true;
        const ParagraphKey& paragraph = stack_.top().paragraph;
        if (paragraph.list <= 0)
            return;
        paragraphCounted_ = true;
        const std::u32string label = lists_.next(paragraph.list, paragraph.level);
        if (paragraphHasListText_)
            return;
        std::string& out = builder_.text();
        for (const char32_t c : label)
            decoder_.character(c, out);
    }

    void finishPicture(bool hidden) {
        std::shared_ptr<Picture> picture = picture_.finish();
        if (hidden || stack_.top().destination != Destination::text)
            return;
        flushPending();
        syncFormat(); // the format of the text around it
        builder_.addPicture(std::move(picture));
    }

    void endCell() {
        if (stack_.top().destination != Destination::text)
            return;
        flushPending();
        if (rowDefinition_.empty()) {
            builder_.endCell(); // no columns: the cells are text between tabs
        } else {
            const TableCell cell = rowDefinition_.cell(
                cellsInRow_, static_cast<Alignment>(stack_.top().paragraph.alignment));
            builder_.endCell(&cell, &rowDefinition_.settings());
        }
        ++cellsInRow_;
    }

    void endRow() {
        if (stack_.top().destination != Destination::text)
            return;
        flushPending();
        cellsInRow_ = 0;
        paragraphEnded();
        builder_.endParagraph(stack_.top().paragraph.format());
    }

    void paragraphEnded() {
        // A file may give the list text before the paragraph's \ls: it counts at its end then.
        if (const ParagraphKey& paragraph = stack_.top().paragraph;
            !paragraphCounted_ && paragraph.list > 0)
            lists_.next(paragraph.list, paragraph.level);
        paragraphText_ = false;
        paragraphHasListText_ = false;
        paragraphCounted_ = false;
    }

    void fontTableWord(RtfKeyword keyword, const std::optional<std::int32_t>& parameter) {
        switch (keyword) {
        case RtfKeyword::f:
            if (fontEntryOpen_)
                commitFont(); // the entry before ended without its ';'
            fontEntryOpen_ = true;
            fontNumber_ = parameter.value_or(0);
            fontEntry_ = Font{};
            break;
        case RtfKeyword::fcharset:
            fontEntry_.charset = parameter.value_or(0);
            break;
        case RtfKeyword::cpg:
            fontEntry_.codePage = std::max(parameter.value_or(0), 0);
            break;
        case RtfKeyword::fnil:
            fontEntry_.kind = FontKind::nil;
            break;
        case RtfKeyword::froman:
            fontEntry_.kind = FontKind::roman;
            break;
        case RtfKeyword::fswiss:
            fontEntry_.kind = FontKind::swiss;
            break;
        case RtfKeyword::fmodern:
            fontEntry_.kind = FontKind::modern;
            break;
        case RtfKeyword::fscript:
            fontEntry_.kind = FontKind::script;
            break;
        case RtfKeyword::fdecor:
            fontEntry_.kind = FontKind::decor;
            break;
        case RtfKeyword::ftech:
            fontEntry_.kind = FontKind::tech;
            break;
        case RtfKeyword::fbidi:
            fontEntry_.kind = FontKind::bidi;
            break;
        default:
            break;
        }
    }

    void colorTableWord(RtfKeyword keyword, const std::optional<std::int32_t>& parameter) {
        const std::int32_t value = std::clamp(parameter.value_or(0), 0, kMaxColorComponent);
        switch (keyword) {
        case RtfKeyword::red:
            red_ = value;
            break;
        case RtfKeyword::green:
            green_ = value;
            break;
        case RtfKeyword::blue:
            blue_ = value;
            break;
        default:
            return;
        }
        colorEntryOpen_ = true;
    }

    void fontTableText(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t semicolon = bytes.find(';');
            if (fontEntryOpen_)
                decoder_.bytes(bytes.substr(0, semicolon), codePage(), fontEntry_.name);
            if (semicolon == std::string_view::npos)
                return;
            if (fontEntryOpen_)
                commitFont();
            bytes.remove_prefix(semicolon + 1);
        }
    }

    void commitFont() {
        flushLeadByte();
        for (std::string* name : {&fontEntry_.name, &fontEntry_.alternative}) {
            trimBlanks(*name);
            cutFaceName(*name);
        }
        if (fontNumber_ >= 0) // a negative number is no font: text without \f would find it
            fonts_[fontNumber_] = std::move(fontEntry_);
        fontEntry_ = Font{};
        fontEntryOpen_ = false;
        codePageStale_ = true;
        forgetBuiltFormats();
    }

    void commitColor() {
        // An entry that sets no component (usually the first) is the automatic colour.
        colors_.push_back(colorEntryOpen_
                              ? static_cast<std::uint32_t>(red_ << 16 | green_ << 8 | blue_)
                              : kAutomaticColor);
        colorsChanged();
    }

    // The table grew: the next entry starts afresh, and formats are built again with it.
    void colorsChanged() {
        colorEntryOpen_ = false;
        red_ = green_ = blue_ = 0;
        forgetBuiltFormats();
    }

    CharKey& charKey() {
        formatStale_ = true;
        return stack_.mutableTop().chars;
    }

    void setFlag(std::uint8_t flag, bool on) {
        CharKey& key = charKey();
        key.flags = on ? (key.flags | flag) : (key.flags & ~flag);
    }

    void setDocumentCodePage(int codePage) {
        documentCodePage_ = codePage;
        codePageStale_ = true;
    }

    void endParagraph() {
        if (stack_.top().destination != Destination::text)
            return;
        // A cell's paragraphs are lines of the cell: the row is one paragraph.
        if (stack_.top().paragraph.inTable || stack_.top().paragraph.nesting > 0) {
            emitCharacter(kLineSeparator);
            return;
        }
        flushPending();
        cellsInRow_ = 0;
        paragraphEnded();
        builder_.endParagraph(stack_.top().paragraph.format());
    }

    // Where decoded characters go in the current destination, if anywhere.
    std::string* sink() {
        switch (stack_.top().destination) {
        case Destination::text:
            // Hidden text is not shown, nor copied.
            if ((stack_.top().chars.flags & kHidden) != 0)
                return nullptr;
            syncFormat();
            if (!paragraphText_)
                startParagraphText();
            return &textSink();
        case Destination::fontTable:
            return fontEntryOpen_ ? &fontEntry_.name : nullptr;
        case Destination::fontAlternative:
            return fontEntryOpen_ ? &fontEntry_.alternative : nullptr;
        default:
            return nullptr;
        }
    }

    std::string& textSink() {
        syncFormat();
        return builder_.text();
    }

    // The builder takes the format the input states now.
    void syncFormat() {
        if (formatStale_) {
            formatStale_ = false;
            const CharKey& key = stack_.top().chars;
            if (key != builtKey_) {
                builtKey_ = key;
                builder_.setFormat(builtFormat(key));
            }
        }
    }

    // Text goes back and forth between a few formats (plain, a word in bold, plain again): those
    // are built once, not at every change.
    const CharFormat& builtFormat(const CharKey& key) {
        for (const BuiltFormat& built : builtFormats_)
            if (built.key == key)
                return built.format;
        if (builtFormats_.size() < kBuiltFormats) {
            builtFormats_.push_back({key, charFormat(key)});
            return builtFormats_.back().format;
        }
        BuiltFormat& oldest = builtFormats_[nextBuilt_];
        nextBuilt_ = (nextBuilt_ + 1) % kBuiltFormats;
        oldest = {key, charFormat(key)};
        return oldest.format;
    }

    // The formats once built are built again with the font or colour table as it is now.
    void forgetBuiltFormats() {
        builtKey_.reset();
        builtFormats_.clear();
        nextBuilt_ = 0;
        formatStale_ = true;
    }

    CharFormat charFormat(const CharKey& key) const {
        CharFormat format;
        // Text without \f takes the default font's face; a font the table lacks leaves the text
        // in the viewer's font. A symbol font's text is read as the Unicode characters it shows,
        // which the symbol face itself cannot draw, so it takes the viewer's font too.
        if (const auto font = fonts_.find(key.font == kNoFont ? defaultFont_ : key.font);
            font != fonts_.end() && symbolFontNamed(font->second.name) == SymbolFont::none) {
            if (!font->second.name.empty())
                format.fontFamily = font->second.name;
            format.fontAlternative = font->second.alternative;
            format.fontKind = font->second.kind;
        }
        if (key.sizeHalfPoints > 0)
            format.sizeHalfPoints = key.sizeHalfPoints;
        format.color = tableColor(key.colorIndex);
        // A highlight is drawn over the shading, as Word draws them.
        format.background = tableColor(key.highlightIndex);
        if (!format.background)
            format.background = tableColor(key.shadingIndex);
        format.bold = (key.flags & kBold) != 0;
        format.italic = (key.flags & kItalic) != 0;
        format.underline = key.underline;
        format.strikeOut = (key.flags & kStrikeOut) != 0;
        format.doubleStrike = (key.flags & kDoubleStrike) != 0;
        format.capitals = (key.flags & kCaps) != 0        ? Capitals::all
                          : (key.flags & kSmallCaps) != 0 ? Capitals::small
                                                          : Capitals::asWritten;
        format.script = key.script;
        format.baselineShiftHalfPoints = key.shiftHalfPoints;
        return format;
    }

    // Index 0, and colours the table lacks, are automatic: no colour of the document's.
    std::optional<std::uint32_t> tableColor(std::int32_t index) const {
        if (index > 0 && static_cast<std::size_t>(index) < colors_.size() &&
            colors_[static_cast<std::size_t>(index)] != kAutomaticColor)
            return colors_[static_cast<std::size_t>(index)];
        return std::nullopt;
    }

    int codePageOf(const Font& font) const {
        return font.codePage > 0 ? font.codePage
                                 : codePageForCharset(font.charset, documentCodePage_);
    }

    // The code page that \'hh and 8-bit text follow in the current destination.
    CodePage& codePage() {
        if (stack_.top().destination == Destination::fontTable ||
            stack_.top().destination == Destination::fontAlternative)
            return codePages_.get(codePageOf(fontEntry_));
        const std::int32_t font = stack_.top().chars.font;
        if (codePageStale_ || font != codePageFont_) {
            codePageStale_ = false;
            codePageFont_ = font;
            auto entry = fonts_.find(font == kNoFont ? defaultFont_ : font);
            const SymbolFont symbolFont =
                entry != fonts_.end() ? symbolFontNamed(entry->second.name) : SymbolFont::none;
            currentCodePage_ =
                symbolFont != SymbolFont::none
                    ? &codePages_.get(symbolFont)
                    : &codePages_.get(entry != fonts_.end() ? codePageOf(entry->second)
                                                            : documentCodePage_);
        }
        return *currentCodePage_;
    }

    void unicode(std::int32_t parameter) {
        pendingSkip_ = stack_.top().unicodeSkip;
        if (stack_.top().destination == Destination::levelText) {
            levelTextCharacter(
                static_cast<char32_t>(parameter < 0 ? parameter + 0x10000 : parameter));
            return;
        }
        if (std::string* out = sink())
            decoder_.unicode(parameter, codePage(), *out);
    }

    void emitCharacter(char32_t c) {
        if (std::string* out = sink())
            decoder_.character(c, *out);
    }

    void flushLeadByte() {
        if (decoder_.leadBytePending()) {
            if (std::string* out = sink())
                decoder_.flushLeadByte(*out);
            else
                decoder_.discard();
        }
    }

    void flushPending() {
        if (decoder_.pending()) {
            if (std::string* out = sink())
                decoder_.flush(*out);
            else
                decoder_.discard();
        }
    }

    RtfGroupStack<GroupState> stack_;
    std::size_t depth_ = 0;
    RtfRowDefinition rowDefinition_;
    RtfPictureReader picture_;
    RtfLists lists_;
    std::vector<ListLevel> listLevels_; // of the list being read
    std::vector<std::int32_t> levelFonts_;
    std::int32_t overrideList_ = 0;
    bool paragraphText_ = false; // the paragraph being read has text
    bool paragraphHasListText_ = false;
    bool paragraphCounted_ = false; // its list has counted it
    std::size_t cellsInRow_ = 0;
    ParagraphFormat closingParagraph_;
    RichDocumentBuilder builder_;
    std::optional<CharKey> builtKey_; // unset when the font or colour table changes
    struct BuiltFormat {
        CharKey key;
        CharFormat format;
    };
    std::vector<BuiltFormat> builtFormats_; // the oldest replaced first once full
    std::size_t nextBuilt_ = 0;
    bool formatStale_ = true;

    std::unordered_map<std::int32_t, Font> fonts_;
    bool fontEntryOpen_ = false;
    std::int32_t fontNumber_ = 0;
    Font fontEntry_;
    // Without \deff, font 0, as Word and LibreOffice read it.
    std::int32_t defaultFont_ = 0;

    // 0xRRGGBB or kAutomaticColor. A table may hold millions: it grows without copying.
    std::deque<std::uint32_t> colors_;
    bool colorEntryOpen_ = false;
    std::int32_t red_ = 0;
    std::int32_t green_ = 0;
    std::int32_t blue_ = 0;

    CodePageCache codePages_;
    int documentCodePage_ = kCodePageAnsiLatin;
    bool codePageStale_ = true;
    std::int32_t codePageFont_ = kNoFont;
    CodePage* currentCodePage_ = nullptr;

    RtfTextDecoder decoder_;
    std::int32_t pendingSkip_ = 0; // fallback characters still to pass over after \u
};

} // namespace

struct RtfReader::Parts {
    ContentReader content;
    RtfTokenizer<ContentReader> tokenizer{content};
};

RtfReader::RtfReader() : parts_(std::make_unique<Parts>()) {}

RtfReader::~RtfReader() = default;

void RtfReader::feed(std::string_view piece) {
    parts_->tokenizer.feed(piece);
}

bool RtfReader::ended() const {
    return parts_->tokenizer.documentEnded();
}

bool RtfReader::hasParagraphs() const {
    return parts_->content.hasParagraphs();
}

std::vector<Paragraph> RtfReader::takeParagraphs() {
    return parts_->content.takeParagraphs();
}

std::vector<Paragraph> RtfReader::finish() {
    // The reader is lenient: whatever fault the tokenizer met, what was read is shown.
    parts_->tokenizer.finish();
    return parts_->content.finish();
}

} // namespace ostrevel
