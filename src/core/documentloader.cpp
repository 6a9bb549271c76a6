#include "documentloader.h"

#include "documentfile.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <new>
#include <span>
#include <string_view>
#include <utility>

namespace ostrevel {

namespace {

// Rich text is read through a buffer of at most this size, which is all of the file it holds at
// once, and of at least the smaller one.
constexpr std::size_t kRichPiece = std::size_t{1} << 20;
constexpr std::size_t kSmallestRichPiece = std::size_t{4} << 10;
// A plain text's encoding is chosen from its first piece: at least this much of it, however
// small a piece is asked for, enough to tell UTF-8 from code page 437 in any real file; and at
// most the larger, however large a piece is, since that piece is read aside and copied.
constexpr std::size_t kSmallestChoicePiece = std::size_t{64} << 10;
constexpr std::size_t kLargestChoicePiece = std::size_t{256} << 10;
// Plain text that is decoded is read through a buffer of this size.
constexpr std::size_t kDecodedPiece = std::size_t{1} << 20;

// The most bytes of UTF-8 that a file's bytes decode to: two bytes of UTF-16, or of art saved
// twice, make at most three; four of UTF-32 at most four.
std::uint64_t decodedSize(TextEncoding encoding, std::uint64_t size) {
    switch (encoding) {
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
    case TextEncoding::cp437SavedAsUtf8:
        return size / 2 * 3 + 3;
    case TextEncoding::cp437:
    case TextEncoding::utf8:
    case TextEncoding::utf32le:
    case TextEncoding::utf32be:
        break;
    }
    return size;
}

// A paragraph's text in UTF-16 units, as the viewer counts it.
std::size_t utf16Length(const Paragraph& paragraph) {
    std::size_t units = 0;
    for (const TextRun& run : paragraph.runs)
        units += utf8::utf16Length(run.text);
    return units;
}

// Cuts a paragraph to its first `units` UTF-16 units, never inside a character.
void cutParagraph(Paragraph& paragraph, std::size_t units) {
    std::size_t kept = 0;
    std::size_t bytes = 0;
    for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
        std::string& text = paragraph.runs[r].text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (utf8::isContinuation(text[i]))
                continue;
            kept += static_cast<std::size_t>(utf8::utf16UnitsOf(text[i]));
            if (kept > units) {
                text.erase(i);
                paragraph.runs.resize(text.empty() ? r : r + 1);
                if (paragraph.table) {
                    // Cells past the cut are gone; one cut inside ends there.
                    std::vector<TableCell>& cells = paragraph.table->cells;
                    const auto past =
                        std::find_if(cells.begin(), cells.end(), [&](const TableCell& cell) {
                            return cell.textEnd > bytes + i;
                        });
                    cells.erase(past, cells.end());
                }
                return;
            }
        }
        bytes += text.size();
    }
}

} // namespace

DocumentLoader::DocumentLoader(std::unique_ptr<ByteSource> source, LoadOptions options)
    : source_(std::move(source)), options_(options) {}

void DocumentLoader::start(std::size_t most) {
    // The kind is known from the first bytes, before any limit applies: a limit counts
    // characters shown, and rich text shows fewer characters than it has bytes.
    std::array<char, kRichTextMark.size()> mark{};
    std::size_t marked = 0;
    while (!options_.plainOnly && !options_.givenText && marked < mark.size() && !source_->ended())
        marked += source_->read(std::span(mark).subspan(marked));
    const std::string_view head(mark.data(), marked);
    if (isRichText(head)) {
        rich_.emplace();
        feedRich(head);
        readRich(most);
        return;
    }
    startPlain(head, most);
}

void DocumentLoader::startPlain(std::string_view head, std::size_t most) {
    // The encoding is chosen once, from the first piece, so the first screen costs no more.
    std::string first(head);
    const std::size_t wanted = std::clamp(most, kSmallestChoicePiece, kLargestChoicePiece);
    first.resize(static_cast<std::size_t>(std::clamp<std::uint64_t>(
        source_->expectedSize() + 1, std::max<std::size_t>(head.size(), 1), wanted)));
    std::size_t got = head.size();
    while (!source_->ended() && got < wanted) {
        if (got == first.size())
            first.resize(std::min(wanted, 2 * got)); // the file grew
        got += source_->read(std::span(first).subspan(got));
    }
    first.resize(got);
    const EncodingChoice choice =
        options_.givenText ? EncodingChoice{TextEncoding::utf8} : chooseEncoding(first);
    encoding_ = choice.encoding;
    if (encoding_ != TextEncoding::cp437 && encoding_ != TextEncoding::utf8)
        decoder_.emplace(encoding_);
    const std::string_view text = std::string_view(first).substr(choice.markLength);
    std::uint64_t expected = decodedSize(
        encoding_, std::max<std::uint64_t>(source_->expectedSize(), got) - choice.markLength);
    // The text keeps no more than its limit, whether or not it could have been rich text: no
    // more room is made for it, however large the source says it is.
    if (options_.maxLength > 0)
        expected = std::min<std::uint64_t>(expected, options_.maxLength);
    const PlainEncoding stored =
        encoding_ == TextEncoding::cp437 ? PlainEncoding::cp437 : PlainEncoding::utf8;
    plain_ = std::make_shared<PlainText>(PlainText::arriving(
        static_cast<std::size_t>(std::min<std::uint64_t>(expected, SIZE_MAX)), stored));
    addPlain(options_.maxLength > 0 ? text.substr(0, options_.maxLength) : text);
    if (source_->ended() || atPlainLimit())
        finishPlain();
    else if (most > got)
        readPlain(most - got);
}

void DocumentLoader::readOn(std::size_t most) {
    if (finished_)
        return;
    try {
        if (rich_)
            readRich(most);
        else
            readPlain(most);
    } catch (const std::bad_alloc&) {
        // A file that grew past what memory holds: what was read stays, as at a read error.
        if (plain_)
            plain_->finish();
        finished_ = true;
    }
}

void DocumentLoader::readPlain(std::size_t most) {
    const std::size_t limit = options_.maxLength > 0 ? options_.maxLength : SIZE_MAX;
    if (!decoder_) {
        readInto(*plain_, *source_, most, limit);
    } else {
        if (!piece_) {
            piece_ = std::make_unique_for_overwrite<char[]>(kDecodedPiece);
            pieceSize_ = kDecodedPiece;
        }
        for (std::size_t got = 0; got < most && !source_->ended() && !atPlainLimit();) {
            const std::size_t read =
                source_->read(std::span(piece_.get(), std::min(pieceSize_, most - got)));
            got += read;
            addPlain(std::string_view(piece_.get(), read));
        }
    }
    if (source_->ended() || atPlainLimit())
        finishPlain();
}

void DocumentLoader::addPlain(std::string_view bytes) {
    if (!decoder_) {
        plain_->append(bytes);
        return;
    }
    decoded_.clear();
    decoder_->decode(bytes, decoded_);
    if (options_.maxLength > 0) {
        const std::size_t room =
            options_.maxLength - std::min(options_.maxLength, plain_->bytes().size());
        decoded_.resize(std::min(decoded_.size(), room));
    }
    plain_->append(decoded_);
}

bool DocumentLoader::atPlainLimit() const {
    return options_.maxLength > 0 && plain_->bytes().size() >= options_.maxLength;
}

void DocumentLoader::finishPlain() {
    if (decoder_ && !atPlainLimit()) {
        decoded_.clear();
        decoder_->finish(decoded_);
        plain_->append(decoded_);
    }
    if (atPlainLimit()) {
        // A character the limit cut is not shown in part.
        plain_->dropCutCharacter();
    }
    plain_->finish();
    finished_ = true;
    decoder_.reset();
    piece_.reset();
    pieceSize_ = 0;
}

void DocumentLoader::readRich(std::size_t most) {
    // Room for one read: as much as asked for and the source expects to give, up to a piece. The
    // room made for earlier reads mostly fits this one too.
    if (pieceSize_ < std::min(most, kRichPiece)) {
        const std::size_t wanted = std::clamp<std::size_t>(
            std::min<std::uint64_t>(most, source_->expectedSize() + kSmallestRichPiece),
            kSmallestRichPiece, kRichPiece);
        if (pieceSize_ < wanted) {
            piece_ = std::make_unique_for_overwrite<char[]>(wanted);
            pieceSize_ = wanted;
        }
    }
    std::size_t got = 0;
    while (!finished_ && got < most) {
        const std::size_t read =
            source_->read(std::span(piece_.get(), std::min(pieceSize_, most - got)));
        if (read == 0)
            break; // the source has ended
        got += read;
        feedRich(std::string_view(piece_.get(), read));
    }
    if (!finished_ && source_->ended())
        finishRich();
}

void DocumentLoader::feedRich(std::string_view bytes) {
    rich_->feed(bytes);
    // Most pieces end no paragraph: nothing to hand over.
    if (rich_->hasParagraphs())
        collect(rich_->takeParagraphs());
    if (rich_->ended())
        finishRich(); // what follows the document's group is not read
}

void DocumentLoader::finishRich() {
    if (!finished_) {
        collect(rich_->finish());
        finished_ = true;
        piece_.reset();
        pieceSize_ = 0;
    }
}

void DocumentLoader::collect(std::vector<Paragraph> paragraphs) {
    if (finished_)
        return;
    if (options_.maxLength == 0) {
        if (ready_.empty())
            ready_ = std::move(paragraphs);
        else
            std::move(paragraphs.begin(), paragraphs.end(), std::back_inserter(ready_));
        return;
    }
    for (Paragraph& paragraph : paragraphs) {
        // Every paragraph but the first is preceded by the end of the one before; the rest of
        // a continued paragraph is not.
        const bool joins = lastContinues_;
        const std::size_t end = keptParagraphs_ > 0 && !joins ? 1 : 0;
        const std::size_t room = options_.maxLength - richCharacters_;
        if (room <= end) {
            finished_ = true;
            return;
        }
        const std::size_t length = utf16Length(paragraph);
        if (!joins)
            ++keptParagraphs_;
        if (end + length >= room) {
            cutParagraph(paragraph, room - end);
            paragraph.continues = false;
            ready_.push_back(std::move(paragraph));
            richCharacters_ = options_.maxLength;
            finished_ = true;
            return;
        }
        richCharacters_ += end + length;
        lastContinues_ = paragraph.continues;
        ready_.push_back(std::move(paragraph));
    }
}

std::vector<Paragraph> DocumentLoader::takeParagraphs() {
    // Called after every read, mostly with nothing ready: a swap into the returned vector makes no
    // temporary vector.
    std::vector<Paragraph> taken;
    taken.swap(ready_);
    return taken;
}

} // namespace ostrevel
