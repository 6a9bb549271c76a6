#pragma once

// Documents read whole, as the tests, fuzz targets and benchmarks read them; the viewer reads
// piece by piece and joins a rich document's paragraphs in its own store.
#include "core/documentloader.h"
#include "core/richtext.h"

#include <vector>

namespace ostrevel::testing {

struct RichDocument {
    std::vector<Paragraph> paragraphs;
};

// Adds paragraphs as a reader hands them out, joining a continued paragraph and what follows
// it into one: the document is then the one read whole.
void addParagraphs(RichDocument& document, std::vector<Paragraph>&& handedOut);

// Reads on until the loader has finished, in pieces as large as it takes.
void readToEnd(DocumentLoader& loader);

} // namespace ostrevel::testing
