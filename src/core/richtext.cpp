#include "richtext.h"

#include <iterator>
#include <utility>

namespace ostrevel {

void addParagraphs(RichDocument& document, std::vector<Paragraph>&& handedOut) {
    auto next = handedOut.begin();
    for (; next != handedOut.end() && !document.paragraphs.empty() &&
           document.paragraphs.back().continues;
         ++next) {
        Paragraph& open = document.paragraphs.back();
        auto run = next->runs.begin();
        // A run cut where the front was handed out goes on in the first run of the rest.
        if (run != next->runs.end() && !open.runs.empty() &&
            open.runs.back().format == run->format) {
            open.runs.back().text += run->text;
            ++run;
        }
        std::move(run, next->runs.end(), std::back_inserter(open.runs));
        static_cast<ParagraphFormat&>(open) = *next;
        open.continues = next->continues;
    }
    std::move(next, handedOut.end(), std::back_inserter(document.paragraphs));
}

} // namespace ostrevel
