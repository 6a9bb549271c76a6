// Real RTF documents read as LibreOffice reads them: of the words LibreOffice's text holds, in
// their order, we show at least 95 in every hundred. The expected texts are LibreOffice's own,
// made once (see the README beside the documents).
#include "rtfdocument_testing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kLeastShare = 0.95;
const fs::path kDocuments = fs::path(OSTREVEL_FIXTURES) / "rtf" / "real";
constexpr const char* kExpectedSuffix = ".libreoffice.txt";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::u32string decoded(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(c);
        i += length;
    }
    return text;
}

bool isLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c < 0x2000);
}

// Words: runs of characters between blanks that hold a letter or digit; each Japanese or
// Chinese character is a word of its own. Bullets and signs, which each reader may draw from
// another table (the file's list text or its list definitions), are no words.
std::vector<std::u32string> wordsOf(const std::string& utf8) {
    std::vector<std::u32string> words;
    std::u32string word;
    const auto end = [&] {
        if (std::any_of(word.begin(), word.end(), isLetterOrDigit))
            words.push_back(word);
        word.clear();
    };
    for (const char32_t c : decoded(utf8)) {
        if (c >= 0x3040 && c < 0xA000) {
            end();
            words.push_back(std::u32string(1, c));
        } else if (c <= U' ' || c == 0xA0 || (c >= 0x2000 && c < 0x3040) || c == 0xFEFF ||
                   c == 0xFFFC) {
            end();
        } else {
            word.push_back(c);
        }
    }
    end();
    return words;
}

// How many of a's words b has in the same order: their longest common subsequence.
std::size_t wordsInOrder(const std::vector<std::u32string>& a,
                         const std::vector<std::u32string>& b) {
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (const std::u32string& word : a) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] =
                word == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::vector<std::string> documentNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kDocuments))
        if (entry.path().extension() == ".rtf")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LibreOfficeText : public testing::TestWithParam<std::string> {};

TEST_P(LibreOfficeText, wordsShown_atLeastNineteenInTwentyOfLibreOffices) {
    const std::string name = GetParam();
    const std::vector<std::u32string> expected =
        wordsOf(readFile(kDocuments / (name + kExpectedSuffix)));
    const std::vector<std::u32string> shown = wordsOf(
        ostrevel::testing::textOf(ostrevel::testing::read(readFile(kDocuments / (name + ".rtf")))));
    ASSERT_FALSE(expected.empty()) << name;
    const double share =
        static_cast<double>(wordsInOrder(expected, shown)) / static_cast<double>(expected.size());
    EXPECT_GE(share, kLeastShare) << name << ": " << expected.size() << " words";
}

INSTANTIATE_TEST_SUITE_P(RealDocuments, LibreOfficeText, testing::ValuesIn(documentNames()),
                         [](const testing::TestParamInfo<std::string>& document) {
                             std::string name = document.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

TEST(LibreOfficeText, everyDocument_hasItsExpectedText) {
    for (const std::string& name : documentNames())
        EXPECT_TRUE(fs::exists(kDocuments / (name + kExpectedSuffix))) << name;
    EXPECT_GE(documentNames().size(), 10u);
}

} // namespace
