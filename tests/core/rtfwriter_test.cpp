/*
 * Checks the writer by a round trip: RTF is read into a document, written out by writeRtf, read
 * again and compared with the first document. The comparison is between documents rather than RTF
 * text, so the writer is free to spell or order its control words differently from the input. One
 * test also looks into the written text for the form of a Unicode escape.
 */
#include "core/rtfwriter.h"
#include "rtfdocument_testing.h"

#include <gtest/gtest.h>
#include <string>

using ostrevel::testing::RichDocument;

namespace {

using ostrevel::testing::read;

// Whether two documents hold the same paragraphs: settings, runs, table rows and pictures.
void expectSameDocuments(const RichDocument& a, const RichDocument& b) {
    // Equal counts are what make indexing b by a's positions valid below. A failed ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(a.paragraphs.size(), b.paragraphs.size());
    for (std::size_t p = 0; p < a.paragraphs.size(); ++p) {
        const ostrevel::Paragraph& x = a.paragraphs[p];
        const ostrevel::Paragraph& y = b.paragraphs[p];
        // The casts narrow the comparison to the paragraph settings; table and runs are compared
        // separately below.
        EXPECT_EQ(static_cast<const ostrevel::ParagraphFormat&>(x),
                  static_cast<const ostrevel::ParagraphFormat&>(y))
            << "paragraph " << p;
        ASSERT_EQ(x.table != nullptr, y.table != nullptr) << "paragraph " << p;
        // Compares the tables' contents, not their addresses. The check above ensures that y.table
        // is set whenever x.table is.
        EXPECT_TRUE(!x.table || *x.table == *y.table) << "paragraph " << p;
        // Runs have to be split alike too: the same text divided differently fails here.
        ASSERT_EQ(x.runs.size(), y.runs.size()) << "paragraph " << p;
        for (std::size_t r = 0; r < x.runs.size(); ++r) {
            EXPECT_EQ(x.runs[r].text, y.runs[r].text) << p << ':' << r;
            EXPECT_EQ(x.runs[r].format, y.runs[r].format) << p << ':' << r;
            ASSERT_EQ(x.runs[r].picture != nullptr, y.runs[r].picture != nullptr);
            if (x.runs[r].picture) {
                EXPECT_EQ(x.runs[r].picture->kind, y.runs[r].picture->kind);
                EXPECT_EQ(x.runs[r].picture->data, y.runs[r].picture->data);
                EXPECT_EQ(x.runs[r].picture->widthTwips, y.runs[r].picture->widthTwips);
                EXPECT_EQ(x.runs[r].picture->heightTwips, y.runs[r].picture->heightTwips);
            }
        }
    }
}

TEST(RtfWriter, writtenDocument_readsBackAsTheSameRuns) {
    const RichDocument original = read(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times New Roman{\\*\\falt Tms Rmn};}"
        "{\\f1\\fswiss\\fcharset204 Arial;}{\\f2\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;\\red255\\green255\\blue0;}"
        "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl-300 {\\f0\\fs32\\b\\i Title} "
        "\\'e4{\\cf1 red}{\\highlight3 marked}{\\uldb dbl}{\\strike st}{\\striked1 dst}"
        "{\\caps cap}{\\scaps sc}{\\super 2}{\\sub x}{\\up4 u}{\\dn4 d}\\u8364?\\u-10179?\\u-8704? "
        "\\{braces\\} back\\\\slash\\tab tab\\line line\\par"
        "\\pard\\sl480\\slmult1{\\f2 mono}{\\pict\\pngblip\\picwgoal300\\pichgoal150 89504e47}\\par"
        "\\trowd\\trgaph108\\trleft-108\\trrh300\\clbrdrt\\brdrs\\brdrw15\\brdrcf2\\clcbpat3"
        "\\cellx2000\\clvertalc\\clbrdrb\\brdrdb\\cellx4000"
        "\\pard\\intbl\\qr one\\par two\\cell\\pard\\intbl\\qc {\\b three}\\cell\\row"
        "\\pard last}");
    // The four are the title line, the line with the picture, the table row as a whole and "last".
    // Fixing the count keeps two equally empty documents from passing as a match.
    ASSERT_EQ(original.paragraphs.size(), 4u);
    const std::string written = ostrevel::writeRtf(original.paragraphs);
    expectSameDocuments(read(written), original);
}

TEST(RtfWriter, textBeyondAscii_writtenAsUnicodeWithoutFallback) {
    const RichDocument original = read("{\\rtf1\\ansi caf\\'e9 \\u26085?\\u-10179?\\u-8704?}");
    const std::string written = ostrevel::writeRtf(original.paragraphs);
    EXPECT_NE(written.find("caf\\u233 "), std::string::npos);
    EXPECT_EQ(written.find_first_of("\x80\xFF"), std::string::npos); // 7 bits, as RTF wants
    expectSameDocuments(read(written), original);
}

} // namespace
