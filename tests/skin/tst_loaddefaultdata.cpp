/*
 * Runs the default-data loader against pack files that each case writes into a fresh program
 * folder, and reads what it published through a test log. initTestCase sets the language to zh_CN
 * once. init empties the folder, makes it the current directory so the relative pack paths land
 * there, and starts a new log. Most cases call loadSkinThemes and loadChatBubbles directly on a
 * loader on the stack; one starts the thread as the main window does. The cases check the file
 * names built from a language, that the built-in themes lead every theme list, that each element
 * with a PackID becomes an entry, and what an unreadable file leaves behind.
 */
#include "CLoadDefaultDataThread.h"
#include "CProductPaths.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestLog.h"
#include "CTestRunner.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// These paths are relative to the current directory, which init sets to the program folder. The
// zh_CN names match the language written in initTestCase.
const char ThemeFile[] = "Resources/NewThemes/SkinTheme_zh_CN.xml";
const char BubbleFile[] = "Resources/NewBubbles/Bubbles_zh_CN.xml";
// The built-in themes, which head every published theme list.
const QStringList builtIns{"ThemeGreen", "ThemeBlue", "ThemeGrey"};

// Pack ids in list order, so order and duplicates are compared too.
QStringList ids(const QList<SysUIData> &themes)
{
    QStringList list;
    for (const SysUIData &theme : themes)
        list << theme.getPackID();
    return list;
}

QStringList ids(const QList<ChatBubbleData> &packs)
{
    QStringList list;
    for (const ChatBubbleData &pack : packs)
        list << pack.getPackID();
    return list;
}

} // namespace

// The loader in a program folder of the test's own, with the pack files
// each case writes (or leaves out) for the language zh_CN.
class TstLoadDefaultData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileNames_data();
    void fileNames();
    void themeFile_data();
    void themeFile();
    void unreadableThemeFileStillGivesTheBuiltIns_data();
    void unreadableThemeFileStillGivesTheBuiltIns();
    void onlyTheFileForTheLanguageIsRead();
    void bubbleListDoesNotDependOnTheThemes();
    void unreadableBubbleFileKeepsTheEarlierList();
    void runPublishesBothFromItsThread();

private:
    void write(const char *file, const QByteArray &content);

    CTestEnvironment m_env;
    // Rebuilt in init for each case; data() gives the lists the loader published and finishLines()
    // what it logged.
    std::unique_ptr<CTestLog> m_log;
};

void TstLoadDefaultData::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Every case reads the packs for zh_CN because of this setting.
    QVERIFY(writeTestFile(CProductPaths::getIMInfoIniPath(), "[languageSetting]\nlanguage=zh_CN\n"));
}

void TstLoadDefaultData::init()
{
    const QString program = m_env.makeFolder(QStringLiteral("program"));
    // The folder is removed and made again, so no file written by an earlier case is read.
    QVERIFY(QDir(program).removeRecursively());
    QVERIFY(QDir().mkpath(program));
    // The pack paths are relative, so they resolve inside this folder.
    QVERIFY(QDir::setCurrent(program));
    m_log = std::make_unique<CTestLog>();
}

void TstLoadDefaultData::cleanup()
{
    m_log.reset();
}

void TstLoadDefaultData::write(const char *file, const QByteArray &content)
{
    QVERIFY(writeTestFile(QLatin1String(file), content));
}

void TstLoadDefaultData::fileNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<QString>("bubbles");
    // The language follows an underscore; with no language the name has no suffix at all.
    QTest::newRow("zh_CN") << "zh_CN" << "Resources/NewThemes/SkinTheme_zh_CN.xml"
                           << "Resources/NewBubbles/Bubbles_zh_CN.xml";
    QTest::newRow("en") << "en" << "Resources/NewThemes/SkinTheme_en.xml" << "Resources/NewBubbles/Bubbles_en.xml";
    QTest::newRow("none") << "" << "Resources/NewThemes/SkinTheme.xml" << "Resources/NewBubbles/Bubbles.xml";
}

void TstLoadDefaultData::fileNames()
{
    QFETCH(QString, language);
    QFETCH(QString, themes);
    QFETCH(QString, bubbles);
    QCOMPARE(CLoadDefaultDataThread::themePackFile(language), themes);
    QCOMPARE(CLoadDefaultDataThread::bubblePackFile(language), bubbles);
}

void TstLoadDefaultData::themeFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("themes");

    QTest::newRow("no theme in it") << QByteArray("<SkinTheme/>") << builtIns;
    QTest::newRow("two themes after the built-ins")
        << QByteArray("<SkinTheme><Theme PackID=\"Sky\"/><Theme PackID=\"Sea\"/></SkinTheme>")
        << builtIns + QStringList{"Sky", "Sea"};
    // Any element with a PackID counts, whatever its tag; text, comments and processing
    // instructions add nothing.
    QTest::newRow("text, comments and instructions skipped")
        << QByteArray("<?xml version=\"1.0\"?><r>text<!-- Sky --><?x y?><Theme PackID=\"Sky\"/>tail</r>")
        << builtIns + QStringList{"Sky"};
    // Order is kept and duplicates stay, even one equal to a built-in id; each comes after the
    // three built-ins.
    QTest::newRow("equal ids all kept")
        << QByteArray("<r><a PackID=\"Sky\"/><b PackID=\"ThemeBlue\"/><c PackID=\"Sky\"/></r>")
        << builtIns + QStringList{"Sky", "ThemeBlue", "Sky"};
}

void TstLoadDefaultData::themeFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, themes);
    write(ThemeFile, content);

    CLoadDefaultDataThread loader;
    loader.loadSkinThemes();

    // The result is read through the log, not the loader.
    const QList<SysUIData> published = m_log->data().getThemeList();
    QCOMPARE(ids(published), themes);
    for (int i = 0; i < published.size(); ++i)
        QCOMPARE(published.at(i).isPersonality(), i >= builtIns.size());
}

// The skin window is never empty and a saved built-in skin still applies;
// the failure is in the log.
void TstLoadDefaultData::unreadableThemeFileStillGivesTheBuiltIns_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    // "missing" writes no file at all, while "empty" writes a file of zero bytes.
    QTest::newRow("missing") << QByteArray() << false;
    // The Theme element is never closed, and not even the Sky entry before the break is kept.
    QTest::newRow("malformed") << QByteArray("<SkinTheme><Theme PackID=\"Sky\">") << true;
    QTest::newRow("empty") << QByteArray() << true;
}

void TstLoadDefaultData::unreadableThemeFileStillGivesTheBuiltIns()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    if (present)
        write(ThemeFile, content);

    CLoadDefaultDataThread loader;
    loader.loadSkinThemes();

    QCOMPARE(ids(m_log->data().getThemeList()), builtIns);
    // Exactly one failure line, and it names the theme file's path.
    const QStringList failures = m_log->finishLines().filter(QStringLiteral("cannot read the pack file"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QLatin1String(ThemeFile)), qPrintable(failures.first()));
}

// No fallback to the file without the language.
void TstLoadDefaultData::onlyTheFileForTheLanguageIsRead()
{
    // Only the names without a language exist. With zh_CN set, neither file is read and the bubble
    // list stays empty.
    write("Resources/NewThemes/SkinTheme.xml", "<r><Theme PackID=\"Sky\"/></r>");
    write("Resources/NewBubbles/Bubbles.xml", "<r><Pack PackID=\"Cat\"/></r>");

    CLoadDefaultDataThread loader;
    loader.loadSkinThemes();
    loader.loadChatBubbles();

    QCOMPARE(ids(m_log->data().getThemeList()), builtIns);
    QVERIFY(m_log->data().getBubbleList().isEmpty());
}

void TstLoadDefaultData::bubbleListDoesNotDependOnTheThemes()
{
    // No theme file is written, so the themes fall back to the built-ins. The bubble file still
    // gives both elements that carry a PackID: Cat from Pack and Dog from Other.
    write(BubbleFile, "<Bubbles><!-- two --><Pack PackID=\"Cat\"/>x<Other PackID=\"Dog\"/></Bubbles>");

    CLoadDefaultDataThread loader;
    loader.loadSkinThemes();
    loader.loadChatBubbles();

    QCOMPARE(ids(m_log->data().getThemeList()), builtIns);
    QCOMPARE(ids(m_log->data().getBubbleList()), (QStringList{"Cat", "Dog"}));
}

void TstLoadDefaultData::unreadableBubbleFileKeepsTheEarlierList()
{
    ChatBubbleData earlier;
    earlier.setPackID(QStringLiteral("earlier"));
    // A list published before the load; the failed read must leave it in place.
    m_log->data().setBubbleList({earlier});
    write(BubbleFile, "<Bubbles><Pack PackID=\"Cat\">");
    // The theme file is readable, so the single failure line must come from the bubble file.
    write(ThemeFile, "<r><Theme PackID=\"Sky\"/></r>");

    CLoadDefaultDataThread loader;
    loader.loadSkinThemes();
    loader.loadChatBubbles();

    QCOMPARE(ids(m_log->data().getBubbleList()), QStringList{"earlier"});
    QCOMPARE(ids(m_log->data().getThemeList()), builtIns + QStringList{"Sky"});
    const QStringList failures = m_log->finishLines().filter(QStringLiteral("cannot read the pack file"));
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.first().contains(QLatin1String(BubbleFile)));
}

// As the main window runs it: started, then gone by itself once done.
void TstLoadDefaultData::runPublishesBothFromItsThread()
{
    write(ThemeFile, "<r><Theme PackID=\"Sky\"/></r>");
    write(BubbleFile, "<r><Pack PackID=\"Cat\"/></r>");

    // Allocated with new because deleteLater frees it; the spy catches destroyed, which comes only
    // after finished is handled.
    auto *loader = new CLoadDefaultDataThread;
    QSignalSpy gone(loader, &QObject::destroyed);
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->startLoad();

    // QSignalSpy::wait runs the event loop, which delivers finished and then the deferred delete.
    QVERIFY2(gone.wait(5000), "the loader did not finish and go");
    QCOMPARE(ids(m_log->data().getThemeList()), builtIns + QStringList{"Sky"});
    QCOMPARE(ids(m_log->data().getBubbleList()), QStringList{"Cat"});
}

ORVANE_TEST_MAIN(TstLoadDefaultData)
#include "tst_loaddefaultdata.moc"
