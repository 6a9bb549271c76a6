#pragma once

// What the RTF tests ask of a document read: its text and the format of the run holding a text.
#include "core/rtf.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ostrevel::testing {

inline RichDocument read(std::string_view bytes) {
    std::optional<RichDocument> document = readRtf(bytes);
    EXPECT_TRUE(document.has_value());
    return document.value_or(RichDocument{});
}

// The document's text, paragraphs joined with '\n'.
inline std::string textOf(const RichDocument& document) {
    std::string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        for (const TextRun& run : document.paragraphs[i].runs) {
            text += run.text;
        }
    }
    return text;
}

// The format of the run that holds the text; fails the test when no run does.
inline CharFormat formatOf(const RichDocument& document, const std::string& text) {
    for (const auto& paragraph : document.paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text.find(text) != std::string::npos) {
                return run.format;
            }
        }
    }
    ADD_FAILURE() << "no run holds \"" << text << "\"";
    return {};
}

// A document around some content.
inline std::string body(const std::string& content) {
    return "{\\rtf1\\ansi " + content + "}";
}

// A case of a table of documents and the text each reads as.
struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;
};

// A case prints as its name, in test names and failure messages alike.
inline void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << textCase.name;
}

} // namespace ostrevel::testing
