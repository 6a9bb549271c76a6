// Every document the project keeps opens in the viewer: read, indexed or parsed, drawn at two
// pixel ratios, walked from its first line to its last and copied whole. Built with the
// sanitizers, a fault anywhere on the way ends the test.
#include "vcl/failures/exception.h"
#include "vcl/richedit/trichedit.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using vcl::TRichEdit;

namespace {

const QStringList kDocumentFolders = {QStringLiteral(OSTREVEL_FIXTURES),
                                      QStringLiteral(OSTREVEL_SAMPLES)};

} // namespace

class CorpusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyDocumentOpens_data();
    void everyDocumentOpens();
};

void CorpusTest::everyDocumentOpens_data() {
    QTest::addColumn<QString>("path");
    int documents = 0;
    for (const QString& folder : kDocumentFolders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qUtf8Printable(QDir(folder).relativeFilePath(path))) << path;
            ++documents;
        }
    }
    QVERIFY2(documents > 0, "no documents found");
}

void CorpusTest::everyDocumentOpens() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const bool rich = file.read(5) == "{\\rtf";
    file.close();

    TRichEdit edit;
    edit.resize(640, 400);
    try {
        edit.LoadFromFile(QFile::encodeName(path) + ' ');
    } catch (const vcl::Exception& e) {
        QFAIL(qUtf8Printable(e.Message()));
    }
    QCOMPARE(edit.IsRichText(), rich);
    QVERIFY(edit.LineCount() >= 1);
    for (const qreal ratio : {1.0, 2.0})
        QVERIFY(!edit.RenderImage(ratio).isNull());
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(edit.CaretPosition().line, edit.LineCount() - 1);
    QVERIFY(!edit.RenderImage(1.0).isNull());
    edit.SelectAll();
    const QString all = edit.SelectedText();
    // Lines are joined with line feeds; a rich paragraph may hold line breaks of its own.
    const qint64 lineFeeds = all.count(u'\n');
    if (rich)
        QVERIFY(lineFeeds >= edit.LineCount() - 1);
    else
        QCOMPARE(lineFeeds, edit.LineCount() - 1);
}

QTEST_MAIN(CorpusTest)
#include "corpus_test.moc"
