#pragma once

// The large documents that a user's actions are tried on, with the text a paste of all of each
// gives. Each is large enough that reading it, copying it or reading it again takes many turns of
// the event loop, and small enough that the tests stay quick.
#include <QByteArray>
#include <QList>
#include <QString>
#include <iterator>

namespace actiondocuments {

struct Document {
    QString name;
    QString fileName;
    QByteArray bytes;
    // A paste of all of it as UTF-8 text.
    QByteArray text;
    // The place to go to: far in, past what a first piece or a turn of reading holds.
    int placeLine = 0;
    int placeColumn = 0;
};

// Code page 437 art and its glyphs: shades, blocks and lines, as an NFO draws them.
struct ArtByte {
    char byte;
    const char* utf8;
};
inline constexpr ArtByte kArt[] = {
    {'\xB0', "\u2591"}, {'\xB1', "\u2592"}, {'\xB2', "\u2593"},
    {'\xDB', "\u2588"}, {'\xDC', "\u2584"}, {'\xDF', "\u2580"},
    {'\xC4', "\u2500"}, {'\xCD', "\u2550"}, {' ', " "},
};
// Art lines of an NFO's width, numbered so that no two are alike.
inline constexpr int kArtWidth = 76;
// 64 MB of art: many turns of reading after the first piece.
inline constexpr int kArtLines = 64 * 1024 * 1024 / (kArtWidth + 9);
// RTF of many paragraphs in two fonts and three sizes: about 24 MB.
inline constexpr int kParagraphs = 240000;
// One RTF paragraph of about 28 MB, read and copied in pieces.
inline constexpr int kParagraphWords = 32 * 1024 * 1024 / 8;
// A table of three columns and many rows: about 12 MB.
inline constexpr int kTableRows = 120000;

// Two fonts, so that paragraphs differ in face as well as size.
inline constexpr const char* kRtfHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern "
    "Courier New;}}";

inline Document plainArt() {
    Document document{
        QStringLiteral("plain art"), QStringLiteral("art.nfo"), {}, {}, kArtLines - 1000, 40};
    document.bytes.reserve(static_cast<qsizetype>(kArtLines) * (kArtWidth + 9));
    document.text.reserve(static_cast<qsizetype>(kArtLines) * (kArtWidth * 3 + 8));
    for (int line = 0; line < kArtLines; ++line) {
        const QByteArray number = QByteArray::number(line).rightJustified(7, '0');
        document.bytes += number;
        document.text += number;
        for (int column = 0; column < kArtWidth; ++column) {
            const ArtByte& art = kArt[(line + column) % std::size(kArt)];
            document.bytes += art.byte;
            document.text += art.utf8;
        }
        document.bytes += "\r\n";
        document.text += '\n';
    }
    return document;
}

inline Document richParagraphs() {
    Document document{QStringLiteral("rich paragraphs"),
                      QStringLiteral("paragraphs.rtf"),
                      kRtfHeader,
                      {},
                      kParagraphs - 1000,
                      4};
    for (int n = 0; n < kParagraphs; ++n) {
        const QByteArray text = "paragraph " + QByteArray::number(n) + " of many, in its font";
        document.bytes += "\\f" + QByteArray::number(n % 2) + "\\fs" +
                          QByteArray::number(20 + n % 3 * 4) + ' ' + text + "\\par\n";
        document.text += text + '\n';
    }
    // The last paragraph's mark ends the document: no empty line follows it.
    document.text.chop(1);
    document.bytes += '}';
    return document;
}

inline Document oneParagraph() {
    Document document{
        QStringLiteral("one paragraph"), QStringLiteral("paragraph.rtf"), kRtfHeader, {}, 0,
        kParagraphWords * 7 - 1000};
    for (int n = 0; n < kParagraphWords; ++n) {
        const QByteArray word = "w" + QByteArray::number(n % 100000).rightJustified(5, '0') + ' ';
        document.bytes += word;
        document.text += word;
    }
    document.bytes += '}';
    return document;
}

inline Document table() {
    Document document{
        QStringLiteral("table"), QStringLiteral("table.rtf"), kRtfHeader, {}, kTableRows - 1000, 4};
    for (int row = 0; row < kTableRows; ++row) {
        const QByteArray n = QByteArray::number(row);
        document.bytes += "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl name " + n +
                          "\\cell\\pard\\intbl\\qr " + n + "\\cell\\pard\\intbl row " + n +
                          "\\cell\\row\n";
        document.text += "name " + n + "\t" + n + "\trow " + n + '\n';
    }
    document.text.chop(1);
    document.bytes += '}';
    return document;
}

inline QList<Document> all() {
    return {plainArt(), richParagraphs(), oneParagraph(), table()};
}

} // namespace actiondocuments
