// The atlas's character glyphs against Qt's own text drawing: each cell holds exactly what
// drawing that one character in the font gives, clipped to the cell, whether the font's own face
// has the glyph or a fallback face supplies it.
#include "core/boxdrawing.h"
#include "core/cp437.h"
#include "vcl/richedit/plain/glyphatlas.h"
#include "vcl/richedit/plain/plainview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

namespace {

// Where the atlas and the reference differ, as "byte 0xNN at (x, y)", or empty.
QString firstDifference(const QFont& font) {
    const QSize cell = vcl::PlainView::cellOf(font);
    const int ascent = vcl::PlainView::baselineOf(font, cell.height());
    const QColor text = Qt::white;
    const QColor background = Qt::black;
    const vcl::GlyphAtlas atlas(font, cell, ascent, text, background);

    QImage reference(cell.width() * 256, cell.height(), vcl::GlyphAtlas::kFormat);
    reference.fill(background);
    QPainter painter(&reference);
    painter.setFont(font);
    painter.setPen(text);
    for (int b = 0; b < 256; ++b) {
        const QRect cellRect(b * cell.width(), 0, cell.width(), cell.height());
        painter.setClipRect(cellRect);
        const char32_t codePoint = ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(b));
        painter.drawText(QPoint(cellRect.x(), ascent), QString::fromUcs4(&codePoint, 1));
    }
    painter.end();

    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        // Box, block and shade glyphs are the atlas's own geometry.
        if (ostrevel::box::drawGlyph(ostrevel::cp437ToUnicode(byte), cell.width(), cell.height()))
            continue;
        const std::uint32_t* top = atlas.glyphTop(atlas.glyphIndex(byte, false, false));
        for (int y = 0; y < cell.height(); ++y) {
            const auto* expected =
                reinterpret_cast<const QRgb*>(reference.constScanLine(y)) + b * cell.width();
            for (int x = 0; x < cell.width(); ++x) {
                if (top[y * atlas.stride() + x] != expected[x])
                    return QStringLiteral("byte 0x%1 at (%2, %3)")
                        .arg(b, 2, 16, QLatin1Char('0'))
                        .arg(x)
                        .arg(y);
            }
        }
    }
    return {};
}

} // namespace

class GlyphAtlasTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void characterGlyphs_areTheFontsOwnDrawing_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        // The viewer's face as the window asks for it, resolved to what is installed; the
        // fixed-pitch face the tests measure against; and one that lacks some of the code page's
        // characters, so a fallback face draws them. Both text sizes, at densities 1 and 2.
        const QStringList families = {QStringLiteral("Terminal"),
                                      QStringLiteral("DejaVu Sans Mono"),
                                      QStringLiteral("Noto Sans Mono CJK JP")};
        for (const QString& family : families)
            for (int pixels : {13, 20, 26, 40})
                QTest::addRow("%s %d px", qPrintable(family), pixels) << family << pixels;
    }
    void characterGlyphs_areTheFontsOwnDrawing() {
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFont font(family);
        font.setPixelSize(pixelSize);
        const QString difference = firstDifference(font);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(GlyphAtlasTest)
#include "glyphatlas_test.moc"
