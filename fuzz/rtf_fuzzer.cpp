// Reads the input as RTF and checks what the viewer relies on in the document it gets back.
#include "core/documentloader.h"
#include "core/richtextmark.h"
#include "core/rtf.h"
#include "wholedocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using ostrevel::testing::RichDocument;

// No input byte turns into more than four bytes of UTF-8 (a code page's widest character).
constexpr std::size_t kMaxTextBytesPerInputByte = 4;
// Windows keeps 31 characters of a face name, and so does the reader: every run holds a copy.
constexpr std::size_t kMaxFaceNameBytes = 31 * 4;
// What the document holds, structures and strings, against the input: a run or a paragraph
// costs about a hundred bytes and takes two bytes of input at least, and vectors grow by
// doubling. Small inputs get room for the first allocations.
constexpr std::size_t kMaxDocumentBytesPerInputByte = 64;
constexpr std::size_t kDocumentBytesAllowance = 4096;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The checks below walk every byte the reader gives back. Their branches are no coverage to steer
// by, and instrumenting them only slows each input, so they are left uninstrumented.

// Well-formed UTF-8 of scalar values: no surrogates, no overlong forms, nothing past U+10FFFF.
__attribute__((no_sanitize("coverage"))) bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto trail = static_cast<unsigned char>(text[i + k]);
            if ((trail & 0xC0) != 0x80)
                return false;
            c = c << 6 | (trail & 0x3F);
        }
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Heap bytes of a string; short ones live inside it.
__attribute__((no_sanitize("coverage"))) std::size_t heapBytes(const std::string& s) {
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

__attribute__((no_sanitize("coverage"))) void checkDocument(const RichDocument& document,
                                                            std::size_t inputSize) {
    std::size_t textBytes = 0;
    std::size_t documentBytes = document.paragraphs.capacity() * sizeof(ostrevel::Paragraph);
    for (const auto& paragraph : document.paragraphs) {
        documentBytes += paragraph.runs.capacity() * sizeof(ostrevel::TextRun);
        check(paragraph.leftIndentTwips >= -ostrevel::kWidestPageTwips &&
              paragraph.leftIndentTwips <= ostrevel::kWidestPageTwips);
        check(paragraph.rightIndentTwips >= -ostrevel::kWidestPageTwips &&
              paragraph.rightIndentTwips <= ostrevel::kWidestPageTwips);
        check(paragraph.firstLineIndentTwips >= -ostrevel::kWidestPageTwips &&
              paragraph.firstLineIndentTwips <= ostrevel::kWidestPageTwips);
        std::size_t paragraphBytes = 0;
        for (const auto& run : paragraph.runs)
            paragraphBytes += run.text.size();
        if (paragraph.table) {
            // Cells end in order, inside the row's text; their edges within Word's widest page.
            documentBytes += sizeof(ostrevel::TableRow) +
                             paragraph.table->cells.capacity() * sizeof(ostrevel::TableCell);
            std::size_t end = 0;
            for (const ostrevel::TableCell& cell : paragraph.table->cells) {
                check(cell.textEnd >= end && cell.textEnd <= paragraphBytes);
                check(cell.rightTwips >= -ostrevel::kWidestPageTwips &&
                      cell.rightTwips <= ostrevel::kWidestPageTwips);
                end = cell.textEnd;
            }
        }
        for (const auto& run : paragraph.runs) {
            if (run.picture) {
                // One character stands for it; its size is on Word's widest page.
                check(run.text == "\xEF\xBF\xBC");
                check(run.picture->widthTwips >= 1 &&
                      run.picture->widthTwips <= ostrevel::kWidestPageTwips);
                check(run.picture->heightTwips >= 1 &&
                      run.picture->heightTwips <= ostrevel::kWidestPageTwips);
                documentBytes += sizeof(ostrevel::Picture) + heapBytes(run.picture->data);
            }
            check(isValidUtf8(run.text));
            textBytes += run.text.size();
            documentBytes += heapBytes(run.text);
            if (run.format.fontFamily) {
                check(isValidUtf8(*run.format.fontFamily));
                check(run.format.fontFamily->size() <= kMaxFaceNameBytes);
                documentBytes += heapBytes(*run.format.fontFamily);
            }
            check(isValidUtf8(run.format.fontAlternative));
            check(run.format.fontAlternative.size() <= kMaxFaceNameBytes);
            documentBytes += heapBytes(run.format.fontAlternative);
            if (run.format.sizeHalfPoints) {
                check(*run.format.sizeHalfPoints > 0 &&
                      *run.format.sizeHalfPoints <= ostrevel::kMaxSizeHalfPoints);
            }
            if (run.format.color)
                check(*run.format.color <= 0xFFFFFF);
        }
    }
    check(textBytes <= kMaxTextBytesPerInputByte * inputSize);
    check(documentBytes <= kMaxDocumentBytesPerInputByte * inputSize + kDocumentBytesAllowance);
}

// Reads bytes as the viewer loads a file, in pieces whose size the input chooses, so that piece
// boundaries fall anywhere; nothing when the bytes are not rich text.
std::optional<ostrevel::testing::RichDocument> readRich(std::string_view bytes) {
    // Plain text is the plain text fuzzer's; only rich text is loaded here.
    if (!ostrevel::isRichText(bytes))
        return std::nullopt;
    const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes.back()) % 97;
    ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(std::string(bytes)),
                                    {});
    loader.start(piece);
    check(loader.isRich());
    ostrevel::testing::RichDocument document;
    while (true) {
        ostrevel::testing::addParagraphs(document, loader.takeParagraphs());
        if (loader.finished())
            return document;
        loader.readOn(piece);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto document = readRich(input)) {
        checkDocument(*document, size);
        return 0;
    }
    check(!ostrevel::isRichText(input));
    // Most mutations lose the signature; read them as the body of a document as well.
    const std::string body = std::string(ostrevel::kRichTextMark) + ' ' + std::string(input);
    const auto document = readRich(body);
    check(document.has_value());
    checkDocument(*document, body.size());
    return 0;
}
