#include "documentloader.h"

#include "documentfile.h"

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

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// UTF-16 units of the UTF-8 character that begins with c.
std::size_t unitsOf(char c) {
    return static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
}

} // namespace

std::size_t utf16Length(const Paragraph& paragraph) {
    std::size_t units = 0;
    for (const TextRun& run : paragraph.runs) {
        for (const char c : run.text) {
            if (startsCharacter(c)) {
                units += unitsOf(c);
            }
        }
    }
    return units;
}

void cutParagraph(Paragraph& paragraph, std::size_t units) {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
        std::string& text = paragraph.runs[r].text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!startsCharacter(text[i])) {
                continue;
            }
            kept += unitsOf(text[i]);
            if (kept > units) {
                text.erase(i);
                paragraph.runs.resize(text.empty() ? r : r + 1);
                return;
            }
        }
    }
}

DocumentLoader::DocumentLoader(std::unique_ptr<ByteSource> source, LoadOptions options)
    : source_(std::move(source)), options_(options) {}

void DocumentLoader::start(std::size_t most) {
    const std::size_t limit = options_.maxLength > 0 ? options_.maxLength : SIZE_MAX;
    // The kind is known from the first bytes, before any limit applies: a limit counts
    // characters shown, and rich text shows fewer characters than it has bytes.
    std::array<char, kRichTextMark.size()> mark{};
    std::size_t marked = 0;
    while (!options_.plainOnly && marked < mark.size() && !source_->ended()) {
        marked += source_->read(std::span(mark).subspan(marked));
    }
    const std::string_view head(mark.data(), marked);
    if (isRichText(head)) {
        rich_.emplace();
        feedRich(head);
        readRich(most);
        return;
    }
    const auto expected = static_cast<std::size_t>(
        std::min<std::uint64_t>(source_->expectedSize(), options_.plainOnly ? limit : SIZE_MAX));
    plain_ = std::make_shared<PlainText>(PlainText::arriving(std::max(expected, head.size())));
    plain_->append(head);
    readInto(*plain_, *source_, most > head.size() ? most - head.size() : 0,
             options_.plainOnly ? limit : SIZE_MAX);
    if (plain_->bytes().size() > limit) {
        // Read past the limit while the kind was not known.
        auto kept = std::make_shared<PlainText>(PlainText::arriving(limit));
        std::copy_n(plain_->bytes().data(), limit, kept->room().data());
        kept->appended(limit);
        plain_ = std::move(kept);
    }
    if (source_->ended() || plain_->bytes().size() >= limit) {
        plain_->finish();
        finished_ = true;
    }
}

void DocumentLoader::readOn(std::size_t most) {
    if (finished_) {
        return;
    }
    try {
        if (rich_) {
            readRich(most);
        } else {
            readPlain(most);
        }
    } catch (const std::bad_alloc&) {
        // A file that grew past what memory holds: what was read stays, as at a read error.
        if (plain_) {
            plain_->finish();
        }
        finished_ = true;
    }
}

void DocumentLoader::readToEnd() {
    while (!finished_) {
        readOn(SIZE_MAX);
    }
}

void DocumentLoader::readPlain(std::size_t most) {
    const std::size_t limit = options_.maxLength > 0 ? options_.maxLength : SIZE_MAX;
    readInto(*plain_, *source_, most, limit);
    if (source_->ended() || plain_->bytes().size() >= limit) {
        plain_->finish();
        finished_ = true;
    }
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
        if (read == 0) {
            break; // the source has ended
        }
        got += read;
        feedRich(std::string_view(piece_.get(), read));
    }
    if (!finished_ && source_->ended()) {
        finishRich();
    }
}

void DocumentLoader::feedRich(std::string_view bytes) {
    rich_->feed(bytes);
    // Most pieces end no paragraph: nothing to hand over.
    if (rich_->hasParagraphs()) {
        collect(rich_->takeParagraphs());
    }
    if (rich_->ended()) {
        finishRich(); // what follows the document's group is not read
    }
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
    if (finished_) {
        return;
    }
    if (options_.maxLength == 0) {
        if (ready_.empty()) {
            ready_ = std::move(paragraphs);
        } else {
            std::move(paragraphs.begin(), paragraphs.end(), std::back_inserter(ready_));
        }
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
        if (!joins) {
            ++keptParagraphs_;
        }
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
