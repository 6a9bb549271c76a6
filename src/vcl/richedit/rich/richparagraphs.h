#pragma once

#include "core/richtext.h"
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/input/textposition.h"
#include "vcl/richedit/reading/memorygiveback.h"
#include "vcl/richedit/rich/paragraphstore.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {

class RunFormats;

// The paragraphs of a rich document as the view holds them, and their text: converted from the
// reader's paragraphs as they arrive, each with its flat offset, and read back between two
// places with line breaks as line ends. Until the first paragraph comes, one empty line stands
// in for the document, so the caret always has a line to stand in.
class RichParagraphs {
public:
    RichParagraphs();

    // Takes paragraphs over at the document's end, freeing each as it is converted; their font
    // parts are interned in `formats`. A paragraph handed out before its end goes on in the
    // first of the next ones.
    void append(std::vector<ostrevel::Paragraph>&& paragraphs, RunFormats& formats);
    bool hasText() const { return hasText_; }
    // The last paragraph goes on in what is appended next.
    bool lastContinues() const { return lastContinues_; }

    qint64 count() const { return static_cast<qint64>(store_.size()); }
    // The paragraph of a line, the nearest one for a line outside the document.
    RichParagraph at(qint64 line) const;
    qint64 length(qint64 line) const;

    // The run of like characters around a position: a word, blanks, or a single other character.
    std::pair<qint64, qint64> wordAt(TextPosition position) const;
    bool isBlank(TextPosition position) const;

    // The text between two positions, lines and line breaks joined with '\n', pictures left out
    // but where `objects` asks for their characters.
    QString text(TextPosition from, TextPosition to, bool objects = false) const;
    QByteArray utf8Text(TextPosition from, TextPosition to) const;

    // Flat offsets: each paragraph's end counts one.
    qint64 lineOffset(qint64 line) const;
    qint64 lineOfOffset(qint64 offset) const;
    qint64 characterCount() const;
    QString offsetText(qint64 start, qint64 end) const;

    // Hands over the paragraphs' text and runs, and holds one empty line again.
    DocumentContent takeContent();

    const CellLook& look(int index) const { return looks_[static_cast<std::size_t>(index)]; }
    const std::shared_ptr<const ostrevel::Picture>& picture(int index) const {
        return documentPictures_[static_cast<std::size_t>(index)];
    }

private:
    // Takes a paragraph's runs over into `runs` (their formats interned) and their text into
    // `utf8`, its pictures into pictures_; returns the UTF-16 units the runs count.
    int takeRuns(ostrevel::Paragraph& source, RunFormats& formats, std::string& utf8,
                 std::vector<RichRun>& runs);
    // The text of runs whose bytes are not all UTF-8, each converted on its own and the runs
    // placed in it.
    QString placeRunsApart(const ostrevel::Paragraph& source, std::vector<RichRun>& runs);
    // The paragraph as the next line, or as more of the last one where that goes on.
    void storeParagraph(const ostrevel::Paragraph& source, const QString& text,
                        std::vector<RichRun>& runs, const std::string& utf8, bool placeCells);
    void extendLast(const QString& text, std::vector<RichRun>& runs,
                    const ostrevel::Paragraph& source);
    static RichRow rowOf(const ostrevel::Paragraph& source);
    // Places a row's cells, their text `offset` units into the paragraph, the first one's left
    // edge at `left`, into cells_.
    void convertCells(const ostrevel::TableRow& row, const std::string& utf8, int offset,
                      std::int16_t left);
    int lookOf(const ostrevel::TableCell& cell);
    // Calls out(part, lineEnd) for the text between two positions, split at line ends.
    template <typename Out>
    void forEachPart(TextPosition from, TextPosition to, bool objects, Out out) const;

    ParagraphStore store_;
    // Flat offset of each paragraph's start.
    std::vector<qint64> offsets_;
    bool hasText_ = false;
    bool lastContinues_ = false;
    std::vector<RichCell> cells_; // of the paragraph being taken over
    std::vector<CellLook> looks_;
    std::vector<RichPicture> pictures_; // of the paragraph being taken over
    std::vector<std::shared_ptr<const ostrevel::Picture>> documentPictures_;
};

} // namespace vcl
