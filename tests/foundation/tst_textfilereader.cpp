/*
 * Checks CTextFileReader, which reads a whole file into a QString. It decodes UTF-8, turns CR LF
 * into LF and drops a leading byte-order mark. It gives empty text for a missing file, a folder or
 * an empty name. A relative name is tried against the current folder and then beside the program.
 * Test files are written under the root that m_env provides.
 */
#include "CTestRunner.h"
#include "CTextFileReader.h"

#include "CTestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

class TstTextFileReader : public QObject
{
    Q_OBJECT

private slots:
    void readsWholeFile_data();
    void readsWholeFile();
    void unreadableGivesEmptyText_data();
    void unreadableGivesEmptyText();
    void relativeNameResolvesAgainstCurrentFolder();
    void missingNameFallsBackToProgramFolder();

private:
    // Provides the temporary root and writes the files that the rows and tests read.
    CTestEnvironment m_env;
};

void TstTextFileReader::readsWholeFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // Raw bytes holding UTF-8 text; the %1 is left as is, because the reader fills nothing in.
    QTest::newRow("utf-8 template") << QByteArray("<html>\xe6\x94\xb6\xe8\x97\x8f %1</html>\n")
                                    << QString::fromUtf8("<html>收藏 %1</html>\n");
    // Each CR LF pair becomes a single LF.
    QTest::newRow("windows line ends") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
    // The three byte-order-mark bytes are dropped, not decoded into the text.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfhead") << QStringLiteral("head");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TstTextFileReader::readsWholeFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    // Each row writes its own file, named after its data tag, so rows never read one another's
    // content.
    const QString path = m_env.writeFile(QStringLiteral("templates/%1.html").arg(QTest::currentDataTag()), content);
    QCOMPARE(CTextFileReader(path).getText(), expected);
}

void TstTextFileReader::unreadableGivesEmptyText_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("missing") << m_env.rootPath() + QStringLiteral("/no/such/template.html");
    // A folder exists but cannot be read as a file.
    QTest::newRow("folder") << m_env.makeFolder(QStringLiteral("a-folder"));
    QTest::newRow("empty name") << QString();
}

void TstTextFileReader::unreadableGivesEmptyText()
{
    QFETCH(QString, path);
    QVERIFY(CTextFileReader(path).getText().isEmpty());
}

void TstTextFileReader::relativeNameResolvesAgainstCurrentFolder()
{
    m_env.writeFile(QStringLiteral("Resources/Html/messageTemplate/FavoriteFile.html"), "file template");
    // The current folder is saved so it can be restored before comparing, because a failing
    // QCOMPARE returns at once and would leave later tests in the temporary root.
    const QString previous = QDir::currentPath();
    // From the root, the relative name points at the file written above.
    QVERIFY(QDir::setCurrent(m_env.rootPath()));
    const QString text = CTextFileReader(QStringLiteral("Resources/Html/messageTemplate/FavoriteFile.html")).getText();
    QDir::setCurrent(previous);
    QCOMPARE(text, QStringLiteral("file template"));
}

void TstTextFileReader::missingNameFallsBackToProgramFolder()
{
    // The current folder is not always the program folder (a start through a
    // link); the reader then finds the file beside the program.
    const QString name = QStringLiteral("tst_textfilereader-%1.html").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("beside the program");
    file.close();

    const QString previous = QDir::currentPath();
    // The name does not exist in the test root, so the reader has to fall back to the program
    // folder.
    QVERIFY(QDir::setCurrent(m_env.rootPath()));
    const QString text = CTextFileReader(name).getText();
    QDir::setCurrent(previous);
    // Removed before comparing, for the same reason the folder is restored first.
    file.remove();
    QCOMPARE(text, QStringLiteral("beside the program"));
}

ORVANE_TEST_GUILESS_MAIN(TstTextFileReader)
#include "tst_textfilereader.moc"
