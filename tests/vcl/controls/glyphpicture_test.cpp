// Pictures as the program reads them: its XPM pictures come out as Qt's image reader gives them,
// without the image reader, and XPM written by hand with comments and escaped quotes reads too.
#include "vcl/controls/glyphpicture.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class GlyphPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows are built from the folder's XPM files at run time, so a picture added there is tested
    // without a change here.
    void programPictures_readAsTheImageReaderReadsThem_data() {
        QTest::addColumn<QString>("path");
        const QDir images(QStringLiteral(OSTREVEL_IMAGES));
        for (const QString& name : images.entryList({u"*.xpm"_s}, QDir::Files))
            QTest::newRow(qPrintable(name)) << images.filePath(name);
    }
    void programPictures_readAsTheImageReaderReadsThem() {
        QFETCH(QString, path);
        const QImage read = vcl::readPicture(path);
        QVERIFY(!read.isNull());
        // The format is named so that Qt picks its XPM reader without guessing from the contents.
        const QImage expected = QImageReader(path, "xpm").read();
        // QImage counts pictures of different formats as unequal, so both go to ARGB32 first and
        // just their pixels are compared.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }

    void handWrittenXpm_commentsAndEscapedQuotes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"quotes.xpm"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A comment holding a quote, and a colour keyed by a quote character.
        file.write("/* XPM */\n/* a \"quoted\" comment */\nstatic const char *q[] = {\n"
                   "\"2 1 2 1\",\n\"\\\" c #FF0000\",\n\". c #0000FF\",\n\"\\\".\"};\n");
        // Closing writes out the buffered bytes before the picture is read back by its path.
        file.close();
        const QImage image = vcl::readPicture(path);
        QCOMPARE(image.size(), QSize(2, 1));
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(255, 0, 0));
        QCOMPARE(QColor(image.pixel(1, 0)), QColor(0, 0, 255));
    }

    void missingOrBroken_isNoPicture_data() {
        QTest::addColumn<QByteArray>("contents");
        // Empty contents mean that no file is written at all, so the path names nothing.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("no strings") << QByteArray("/* XPM */ static const char* x[] = {};");
        QTest::newRow("unclosed comment") << QByteArray("/* XPM \"1 1 1 1\"");
        QTest::newRow("fewer colours than the header says")
            << QByteArray("\"2 1 2 1\", \". c #000000\", \"..\"");
        QTest::newRow("fewer rows than the header says")
            << QByteArray("\"2 2 1 1\", \". c #000000\", \"..\"");
        QTest::newRow("a row shorter than the width")
            << QByteArray("\"3 1 1 1\", \". c #000000\", \"..\"");
        QTest::newRow("no header") << QByteArray("\"two by one\"");
        // The data stops right after a backslash, with no escaped character and no closing quote
        // to find.
        QTest::newRow("a backslash at the end") << QByteArray("\"2 1 1 1\", \". c #000000\\");
    }
    void missingOrBroken_isNoPicture() {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"broken.xpm"_s);
        // The file object ends with this block, which closes and flushes it before the reads
        // below.
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        // The same failure shows in two ways: readPicture returns a null image, loadPicture
        // throws.
        QVERIFY(vcl::readPicture(path).isNull());
        QVERIFY_THROWS_EXCEPTION(std::exception, vcl::loadPicture(path));
    }
};

QTEST_MAIN(GlyphPictureTest)
#include "glyphpicture_test.moc"
