#pragma once

// What the RTF tests ask of a document read: its text and the format of the run holding a text.
#include "core/documentfile.h"
#include "core/documentloader.h"
#include "wholedocument.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ostrevel::testing {

struct LoadedDocument {
    bool rich = false;
    RichDocument document;  // rich text
    std::string plainBytes; // plain text
    TextEncoding encoding = TextEncoding::cp437;
};

// Loads a source as the viewer loads a file, in pieces of at most `piece` bytes.
inline LoadedDocument load(std::unique_ptr<ByteSource> source, LoadOptions options = {},
                           std::size_t piece = SIZE_MAX) {
    DocumentLoader loader(std::move(source), options);
    LoadedDocument loaded;
    loader.start(piece);
    while (true) {
        addParagraphs(loaded.document, loader.takeParagraphs());
        if (loader.finished())
            break;
        loader.readOn(piece);
    }
    loaded.rich = loader.isRich();
    if (!loaded.rich) {
        loaded.plainBytes = loader.plainText()->bytes();
        loaded.encoding = loader.encoding();
    }
    return loaded;
}

inline LoadedDocument load(std::string_view bytes, LoadOptions options = {},
                           std::size_t piece = SIZE_MAX) {
    return load(std::make_unique<MemorySource>(std::string(bytes)), options, piece);
}

// Opens a file by its path's exact bytes and loads it; nothing when it does not open.
inline std::optional<LoadedDocument> loadFile(const std::string& path, LoadOptions options = {}) {
    std::optional<DocumentFile> file = DocumentFile::open(path);
    if (!file)
        return std::nullopt;
    return load(std::make_unique<DocumentFile>(std::move(*file)), options);
}

// Reads bytes that are rich text.
inline RichDocument read(std::string_view bytes, std::size_t piece = SIZE_MAX) {
    LoadedDocument loaded = load(bytes, {}, piece);
    EXPECT_TRUE(loaded.rich);
    return std::move(loaded.document);
}

// The document's text, paragraphs joined with '\n'.
inline std::string textOf(const RichDocument& document) {
    std::string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0)
            text += '\n';
        for (const TextRun& run : document.paragraphs[i].runs)
            text += run.text;
    }
    return text;
}

// The format of the run that holds the text; fails the test when no run does.
inline CharFormat formatOf(const RichDocument& document, const std::string& text) {
    for (const auto& paragraph : document.paragraphs) {
        for (const TextRun& run : paragraph.runs)
            if (run.text.find(text) != std::string::npos)
                return run.format;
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
