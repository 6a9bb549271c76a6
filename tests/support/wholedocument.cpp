#include "wholedocument.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace ostrevel::testing {

void addParagraphs(RichDocument& document, std::vector<Paragraph>&& handedOut) {
    for (Paragraph& next : handedOut) {
        if (document.paragraphs.empty() || !document.paragraphs.back().continues) {
            document.paragraphs.push_back(std::move(next));
            continue;
        }
        Paragraph& open = document.paragraphs.back();
        if (next.table) {
            // The cells go on after the text there is; the row's settings are the later ones.
            std::size_t bytes = 0;
            for (const TextRun& run : open.runs)
                bytes += run.text.size();
            std::vector<TableCell> cells =
                open.table ? std::move(open.table->cells) : std::vector<TableCell>{};
            for (TableCell& cell : next.table->cells) {
                cell.textEnd += bytes;
                cells.push_back(cell);
            }
            open.table = std::move(next.table);
            open.table->cells = std::move(cells);
        }
        auto run = next.runs.begin();
        // A run cut where the front was handed out goes on in the first run of the rest.
        if (run != next.runs.end() && !open.runs.empty() &&
            open.runs.back().format == run->format && !open.runs.back().picture && !run->picture) {
            open.runs.back().text += run->text;
            ++run;
        }
        std::move(run, next.runs.end(), std::back_inserter(open.runs));
        // The piece's own array goes at once, so a long paragraph is not held twice.
        next.runs = {};
        static_cast<ParagraphFormat&>(open) = next;
        open.continues = next.continues;
    }
}

void readToEnd(DocumentLoader& loader) {
    while (!loader.finished())
        loader.readOn(SIZE_MAX);
}

} // namespace ostrevel::testing
