/*
 * Qt Test suite that checks how CUserSetting loads a user's newConfig.ini and how the CommonFun
 * per-user accessors read and write that same file through the CModifyConfigFile writer. Before
 * each test, init installs a fresh CGlobalData with a new writer. signIn then runs initDataRoot
 * and loadUserSetting and registers the object with CommonFun. After each test, cleanup releases
 * the writer and deletes the documents folder. Accessor writes can be queued to the writer, so
 * tests call waitForWriter before reading the file. CWriterHold blocks the writer to separate
 * writes made on the test thread from queued ones, and one accessor table drives the default and
 * round-trip tests.
 */
#include "CGlobalData.h"
#include "CModifyConfigFile.h"
#include "CProductPaths.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Default user for signIn, newConfigPath and writeNewConfig; several expected paths spell the same
// name out as a literal folder, so changing it means changing those literals too.
const QString kUser = QStringLiteral("zhangsan");
// Family the tests expect when no chat font family is stored, and when a stored or set family is
// refused for its length.
const QString kYaHei = QStringLiteral("微软雅黑");

// Called after setters and before any file read, so assertions see what queued writes put into the
// file rather than what it held before.
void waitForWriter()
{
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
}

// Raw UTF-8 text of a file, or an empty string if it cannot be opened; used where the exact INI
// spelling matters, such as "SkinWidgetOpen=1" versus "true", which QSettings would hide by
// converting.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads one "/group/key" through a separate QSettings instance with a UTF-8 codec; a missing key
// yields an invalid QVariant, which is how tests prove that something was not written.
QVariant storedValue(const QString &path, const QString &key)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key);
}

// Holds the configuration writer's thread until destroyed, so a test can
// tell what was written on the caller's thread from what went through it.
class CWriterHold
{
public:
    // Queues a lambda onto the writer object that acquires a semaphore holding no permits, so the
    // writer's thread blocks there and every write queued later waits behind it.
    CWriterHold()
    {
        QMetaObject::invokeMethod(CommonFun::getModifyConfigFile(), [this] { m_hold.acquire(); },
                                  Qt::QueuedConnection);
    }
    // Release must come before waitForWriter: waiting first would never return, because the writer
    // is still stuck in acquire.
    ~CWriterHold()
    {
        m_hold.release();
        waitForWriter();
    }

private:
    // Starts at zero permits, so the queued acquire blocks until the destructor releases one.
    QSemaphore m_hold;
};

// One accessor pair seen through QVariant, so one table drives them all.
struct AccessorData
{
    // Becomes the data row tag in accessorDefaults_data.
    const char *name;
    // Wraps the typed getter so results of any type compare through QVariant.
    std::function<QVariant()> get;
    // Converts the QVariant back to the setter's type before calling it.
    std::function<void(const QVariant &)> set;
    QVariant fresh;     // what the getter answers while the file lacks the key
    QVariant value;     // what the round trip writes
    QString fileLine;   // how the file shows it; empty where the notation is Qt's business
};

// T is deduced from the getter, the setter and value together, so all three must agree; value is
// wrapped with QVariant::fromValue, giving the same type get() returns for the round-trip
// comparison.
template<typename T>
AccessorData accessor(const char *name, T (*get)(), void (*set)(T), const QVariant &fresh, const T &value,
                      const QString &fileLine = QString())
{
    return { name, [get] { return QVariant::fromValue(get()); },
             [set](const QVariant &v) { set(v.value<T>()); }, fresh, QVariant::fromValue(value), fileLine };
}

// The table is a function-local static built on the first call, so the Documents and Desktop
// defaults are read once and every later call returns the same rows in the same order; the data
// functions pass only row indexes, which stay valid for this reason.
const QList<AccessorData> &accessors()
{
    const auto documents = [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); };
    const auto desktop = [] { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); };
    // Rows with no fileLine (emotion path and the two lists) are checked only through the getter;
    // the "1/0 flag" row expects true to be stored as "1", while the "flag" rows expect "true".
    static const QList<AccessorData> table = {
        accessor("text, Documents default", &CommonFun::getRecevieFilePath, &CommonFun::setRecevieFilePath,
                 documents(), QStringLiteral("/data/收到的文件"), QStringLiteral("RecevieFilePath=/data/收到的文件")),
        accessor("text, Desktop default", &CommonFun::getAddEmotionPath, &CommonFun::setAddEmotionPath,
                 desktop(), QStringLiteral("/data/emo")),
        accessor("text, upload folder", &CommonFun::getUploadPath, &CommonFun::setUploadPath, desktop(),
                 QStringLiteral("/data/up"), QStringLiteral("path=/data/up")),
        accessor("text", &CommonFun::getSkinName, &CommonFun::setSkinName, QString(), QStringLiteral("blue"),
                 QStringLiteral("SkinName=blue")),
        accessor("text, hot key", &CommonFun::getSendMsgFastkey, &CommonFun::setSendMsgFastkey, QString(),
                 QStringLiteral("Ctrl+Enter"), QStringLiteral("SendMsgFastkey=Ctrl+Enter")),
        accessor("integer", &CommonFun::getAlphaWhite, &CommonFun::setAlphaWhite, 0, 200,
                 QStringLiteral("AlphaWhite=200")),
        accessor("integer, negative", &CommonFun::getRectNewLeftwidth, &CommonFun::setRectNewLeftwidth, 0, -5,
                 QStringLiteral("leftwidth=-5")),
        accessor("integer, font size", &CommonFun::getAgentChatFontSize, &CommonFun::setAgentChatFontSize, 0, 16,
                 QStringLiteral("fontsize=16")),
        accessor("decimal text, at once", &CommonFun::getCloseMainWindow, &CommonFun::setCloseMainWindow, 0, 2,
                 QStringLiteral("closeMainWindow=2")),
        accessor("flag", &CommonFun::getIsagent, &CommonFun::setIsagent, false, true,
                 QStringLiteral("isagent=true")),
        accessor("flag, font", &CommonFun::getChatFontIsBold, &CommonFun::setChatFontIsBold, false, true,
                 QStringLiteral("isbold=true")),
        accessor("1/0 flag", &CommonFun::getSkinWidgetOpen, &CommonFun::setSkinWidgetOpen, false, true,
                 QStringLiteral("SkinWidgetOpen=1")),
        accessor("list", &CommonFun::getEvremindList, &CommonFun::setEvremindList, QStringList(),
                 QStringList { QStringLiteral("生日"), QStringLiteral("a, b"), QString() }),
        accessor("Base64 text", &CommonFun::getNewAutoReplyStr, &CommonFun::setNewAutoReplyStr, QString(),
                 QStringLiteral("稍后回复\n谢谢!"),
                 QStringLiteral("NewAutoReplyStr=\"@ByteArray(56iN5ZCO5Zue5aSNCuiwouiwoiE=)\"")),
        accessor("Base64 list", &CommonFun::getNewFastReplyList, &CommonFun::setNewFastReplyList, QStringList(),
                 QStringList { QStringLiteral("好的"), QStringLiteral("在开会\n稍后"), QStringLiteral("ok") }),
        accessor("font family", &CommonFun::getChatFontFamily, &CommonFun::setChatFontFamily, QString(),
                 QStringLiteral("宋体"), QStringLiteral("fontfamily=宋体")),
    };
    // Returned by reference; the static lives to program exit, so callers may keep references into
    // it.
    return table;
}

} // namespace

// m_data and m_setting are owned here but handed to CommonFun as raw pointers, so the tests must
// clear CommonFun's pointers before destroying them.
class TstUsersettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // CUserSetting
    void constructedEmpty();
    void dataRootFromIMInfo_data();
    void dataRootFromIMInfo();
    void freshUserDefaultsAndWrites();
    void userPaths();
    void textsHeldAsStored();
    void flagRules_data();
    void flagRules();
    void chatFontSizeRewrittenOnce_data();
    void chatFontSizeRewrittenOnce();
    void agentFontSizeRewrittenWhateverItsSize();
    void chatFontWrongKinds();
    void receivedFilesFolder_data();
    void receivedFilesFolder();
    void receivedFilesFolderGetter();
    void chosenDataRootMovesUserFolders();
    void secondLoadReplacesTheUser();

    // CommonFun per-user settings accessors
    void accessorDefaults_data();
    void accessorDefaults();
    void accessorRoundTrip_data();
    void accessorRoundTrip();
    void synchronousSettersWriteAtOnce();
    void wrongKindValues_data();
    void wrongKindValues();
    void fontFamilyLength_data();
    void fontFamilyLength();
    void rectNewSize();
    void writeBeforeLoginIsDropped();
    void repliesPassFromAccessorsToLoader();

private:
    // Each call replaces m_setting, so a second signIn reloads from whatever the file now holds.
    void signIn(const QString &user = kUser);
    QString newConfigPath(const QString &user = kUser) const;
    void writeNewConfig(const QByteArray &content, const QString &user = kUser);
    void writeIMInfo(const QByteArray &content);

    // Temporary test environment; its validity is checked once in initTestCase.
    CTestEnvironment m_env;
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CUserSetting> m_setting;
};

// Stops the whole suite when the environment is unusable, since every test writes files beneath
// it.
void TstUsersettings::initTestCase()
{
    QVERIFY(m_env.isValid());
}

// A new writer per test keeps queued writes from one test out of the next, and CommonFun reaches
// both writer and user setting through this global data.
void TstUsersettings::init()
{
    m_data = std::make_unique<CGlobalData>();
    m_data->setModifyConfigFile(new CModifyConfigFile);
    CommonFun::setGlobalData(m_data.get());
}

// The writer is released and CommonFun's pointer cleared before m_data is destroyed, so CommonFun
// never points at a deleted object; removing the documents folder clears what the test wrote
// there.
void TstUsersettings::cleanup()
{
    CommonFun::releaseModifyConfigFile();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    m_setting.reset();
    QDir(CProductPaths::getDocumentsFolder()).removeRecursively();
}

// Order matters: the data root must be set before loading, because the user's file lives under it,
// and the object is registered last so CommonFun accessors only see a loaded user.
void TstUsersettings::signIn(const QString &user)
{
    m_setting = std::make_unique<CUserSetting>();
    m_setting->initDataRoot();
    m_setting->loadUserSetting(user);
    CommonFun::setUserSetting(m_setting.get());
}

// Always built under the default data root, so it is wrong when newIMInfo.ini chooses another
// root; chosenDataRootMovesUserFolders builds its path itself.
QString TstUsersettings::newConfigPath(const QString &user) const
{
    return CProductPaths::getDataFolderRoot() + QLatin1Char('/') + user + QStringLiteral("/newConfig.ini");
}

// Creates the parent folders, then truncates and replaces the whole file; a failing QVERIFY here
// returns only from this helper, so the caller carries on after the failure is recorded.
void TstUsersettings::writeNewConfig(const QByteArray &content, const QString &user)
{
    QFile file(newConfigPath(user));
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Same as writeNewConfig but for the newIMInfo.ini file that initDataRoot reads.
void TstUsersettings::writeIMInfo(const QByteArray &content)
{
    QFile file(CProductPaths::getIMInfoIniPath());
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A CUserSetting that never loaded anything: no user, no config path, and the data root falls back
// to the working directory, while getChatFontSize answers 12 and the colour stays invalid.
void TstUsersettings::constructedEmpty()
{
    const CUserSetting setting;
    QCOMPARE(setting.getDefaultDataRootPath(), CProductPaths::getDataFolderRoot());
    QCOMPARE(setting.getNewConfigPath(), QString());
    QCOMPARE(setting.getUserName(), QString());
    QCOMPARE(setting.getCurrentMonth(), QString());
    QCOMPARE(setting.getDataRootPath(), QDir::currentPath());
    for (int flag = 0; flag < CUserSetting::FlagItemCount; ++flag)
        QVERIFY(!setting.isFlagOn(CUserSetting::FlagItem(flag)));
    QCOMPARE(setting.getChatFontFamily(), kYaHei);
    QCOMPARE(setting.getChatFontSize(), 12.0);
    QVERIFY(!setting.getChatFontColor().isValid());
    // Nothing is read: the folders stay as they were.
    QVERIFY(!QFileInfo::exists(CProductPaths::getDataFolderRoot()));

    // getInstance must give the same non-null pointer on every call.
    QVERIFY(CUserSetting::getInstance());
    QCOMPARE(CUserSetting::getInstance(), CUserSetting::getInstance());
}

// An empty root column means the default data root is expected; warned means exactly one "not an
// absolute folder" warning must be logged.
void TstUsersettings::dataRootFromIMInfo_data()
{
    QTest::addColumn<QByteArray>("imInfo");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("warned");

    // Absolute and containing non-ASCII folder names, so this row also checks that the path
    // survives UTF-8 reading.
    const QString chosen = m_env.rootPath() + QStringLiteral("/disk/我的数据/IM");
    // Every written row carries SaveToRoot=1, which is why the test expects "1" whenever
    // newIMInfo.ini exists.
    const auto withRoot = [](const QByteArray &root) -> QByteArray {
        return "[msgSetting]\nmsgfilepath=" + root + "\nSaveToRoot=1\n";
    };
    QTest::newRow("no newIMInfo.ini") << QByteArray() << QString() << false;
    QTest::newRow("empty msgfilepath") << withRoot(QByteArray()) << QString() << false;
    QTest::newRow("chosen folder") << withRoot(chosen.toUtf8()) << chosen << false;
    // Relative roots would land below the program folder: the default holds.
    QTest::newRow("relative folder") << withRoot("IMData") << QString() << true;
    QTest::newRow("dot-relative folder") << withRoot("./IMData/我的") << QString() << true;
    // The C++ literal puts two backslashes in the file, which QSettings reads as one; the test
    // expects the result not to count as an absolute folder.
    QTest::newRow("Windows drive folder") << withRoot("D:\\\\IMData") << QString() << true;
}

// The working directory is moved to an empty "program" folder, so a relative root that slipped
// through would create folders there, and the final entryList check would catch it.
void TstUsersettings::dataRootFromIMInfo()
{
    QFETCH(QByteArray, imInfo);
    QFETCH(QString, root);
    QFETCH(bool, warned);
    if (!imInfo.isEmpty())
        writeIMInfo(imInfo);
    // For example, the "relative folder" row has an empty root, so the default data root is
    // expected and must exist as a folder.
    const QString expected = root.isEmpty() ? CProductPaths::getDataFolderRoot() : root;
    const QString previous = QDir::currentPath();
    const QString program = m_env.makeFolder(QStringLiteral("program"));
    QVERIFY(QDir::setCurrent(program));

    CUserSetting setting;
    QStringList warnings;
    {
        // Captures log lines only while in scope; finishLines is taken before the scope closes.
        CTestLog log;
        setting.initDataRoot();
        warnings = log.finishLines().filter(QLatin1String("msgfilepath is not an absolute folder"));
    }
    CommonFun::setGlobalData(m_data.get());
    // Restores the working directory before the comparisons, so a failing check does not leave
    // later tests running in the program folder.
    QDir::setCurrent(previous);
    QCOMPARE(setting.getDataRootPath(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(setting.getText(CUserSetting::SaveToRoot), imInfo.isEmpty() ? QString() : QStringLiteral("1"));
    QCOMPARE(setting.getText(CUserSetting::SaveToMyDoc), QString());
    QCOMPARE(warnings.size(), warned ? 1 : 0);
}

// A user with no file at all: these flags default on, those off, and the privacy and agent font
// defaults are written to the file.
void TstUsersettings::freshUserDefaultsAndWrites()
{
    signIn();
    const CUserSetting &s = *m_setting;
    for (auto flag : { CUserSetting::AutoSort, CUserSetting::BubbleEnabled, CUserSetting::SessionGroupEnabled,
                       CUserSetting::FirstOpenBurn, CUserSetting::FirstReadBurnMsg, CUserSetting::FirstRecallMsg })
        QVERIFY2(s.isFlagOn(flag), QByteArray::number(flag).constData());
    for (auto flag : { CUserSetting::ShowAllRoom, CUserSetting::SynchroMode, CUserSetting::AutoBusySuppressed })
        QVERIFY2(!s.isFlagOn(flag), QByteArray::number(flag).constData());
    QCOMPARE(s.getText(CUserSetting::SendMsgFastkey), QStringLiteral("Enter"));
    QCOMPARE(s.getText(CUserSetting::SnapHide), QStringLiteral("1"));
    QCOMPARE(s.getText(CUserSetting::CanSearch), QStringLiteral("1"));
    QCOMPARE(s.getText(CUserSetting::CanViewCompanyInfo), QStringLiteral("1"));
    QCOMPARE(s.getText(CUserSetting::CanViewMobile), QStringLiteral("1"));
    QCOMPARE(s.getMainwindowWarn(), QString());
    QCOMPARE(s.getNeedHide(), 0);
    // Size 0 in the loaded font means nothing was stored, while getChatFontSize falls back to 12
    // and the agent font gets 14.
    QCOMPARE(s.getChatFont().size, 0.0);
    QCOMPARE(s.getChatFontSize(), 12.0);
    QCOMPARE(s.getChatFontFamily(), kYaHei);
    QCOMPARE(s.getAgentChatFont().size, 14.0);
    QVERIFY(s.getNewAutoReplyList().isEmpty());

    // Lets any queued write reach the file before QSettings reads it.
    waitForWriter();
    const QString path = newConfigPath();
    QCOMPARE(storedValue(path, QStringLiteral("/privacySetting/CanSearch")).toString(), QStringLiteral("1"));
    QCOMPARE(storedValue(path, QStringLiteral("/privacySetting/CanViewCompanyInfo")).toString(), QStringLiteral("1"));
    QCOMPARE(storedValue(path, QStringLiteral("/privacySetting/CanViewMobile")).toString(), QStringLiteral("1"));
    QCOMPARE(storedValue(path, QStringLiteral("/agentChatFontSetting/fontsize")).toInt(), 14);
    // The mark written with the agent size is what keeps a later load from rewriting it again.
    QCOMPARE(storedValue(path, QStringLiteral("/agentChatFontSetting/fontSizeRewrited")).toBool(), true);
    // Only what the file must hold is written: no chat size, no folder.
    QVERIFY(!storedValue(path, QStringLiteral("/chatFontSetting/fontsize")).isValid());
    QVERIFY(!storedValue(path, QStringLiteral("/msgSetting/transfilepath")).isValid());
    QVERIFY(!storedValue(path, QStringLiteral("/hotkeySetting/SendMsgFastkey")).isValid());
}

// Every per-user path is the data root plus the user name; usersInfo.ini is shared under
// "allusers", and the head image folder keeps a trailing slash.
void TstUsersettings::userPaths()
{
    signIn();
    const QString root = CProductPaths::getDataFolderRoot();
    const CUserSetting &s = *m_setting;
    QCOMPARE(s.getUserName(), kUser);
    QCOMPARE(s.getDataRootPath(), root);
    QCOMPARE(s.getUserDataPath(), root + QStringLiteral("/zhangsan"));
    QCOMPARE(s.getNewConfigPath(), root + QStringLiteral("/zhangsan/newConfig.ini"));
    QCOMPARE(s.getDesignHeadImagePath(), root + QStringLiteral("/zhangsan/designHeadImage/"));
    QCOMPARE(s.getUsersInfoPath(), root + QStringLiteral("/allusers/usersInfo.ini"));
    QCOMPARE(s.getLocalDbPath(), root + QStringLiteral("/zhangsan/localDataNew.db"));
    QCOMPARE(s.getImInfoPath(), CProductPaths::getIMInfoIniPath());
    QCOMPARE(s.getDataLocationPath(),
             QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    // Six digits, year then month, taken from today's date at load time.
    QCOMPARE(s.getCurrentMonth(), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    QCOMPARE(s.getDefaultTransFilePath(), root + QStringLiteral("/zhangsan/fileRec"));
}

// Stored texts are held as written, not parsed, and defaults fill only the keys that are absent.
void TstUsersettings::textsHeldAsStored()
{
    // "autoLunch=a, b" is read by QSettings as a two-item list, and NeedHide holds a word, so both
    // test the wrong-kind fallbacks below.
    writeNewConfig("[basicSetting]\nautoLogin=1\nmainwindowWarn=2\nremoteAllow=yes\nautoLunch=a, b\n"
                   "[statusSetting]\nChangeToAway=1\nawayMinute=15\n"
                   "[hotkeySetting]\nSendMsgFastkey=Ctrl+Enter\nSnapHide=0\n"
                   "[privacySetting]\nCanSearch=0\nCanViewMobile=2\n"
                   "[HideSetting]\nNeedHide=not a number\n");
    signIn();
    const CUserSetting &s = *m_setting;
    QCOMPARE(s.getText(CUserSetting::AutoLogin), QStringLiteral("1"));
    QCOMPARE(s.getMainwindowWarn(), QStringLiteral("2"));
    QCOMPARE(s.getText(CUserSetting::RemoteAllow), QStringLiteral("yes"));
    QCOMPARE(s.getChangeToAway(), QStringLiteral("1"));
    QCOMPARE(s.getAwayMinute(), QStringLiteral("15"));
    QCOMPARE(s.getText(CUserSetting::SendMsgFastkey), QStringLiteral("Ctrl+Enter"));
    QCOMPARE(s.getText(CUserSetting::SnapHide), QStringLiteral("0"));
    QCOMPARE(s.getText(CUserSetting::CanSearch), QStringLiteral("0"));
    QCOMPARE(s.getText(CUserSetting::CanViewMobile), QStringLiteral("2"));
    // Absent from the file, so it takes the default "1", which is then written.
    QCOMPARE(s.getText(CUserSetting::CanViewCompanyInfo), QStringLiteral("1"));
    // Values of the wrong kind give the neutral value, never a throw.
    QCOMPARE(s.getText(CUserSetting::AutoLunch), QString());
    QCOMPARE(s.getNeedHide(), 0);

    waitForWriter();
    // Stored privacy texts are kept; only the missing one is written.
    QCOMPARE(storedValue(newConfigPath(), QStringLiteral("/privacySetting/CanSearch")).toString(), QStringLiteral("0"));
    QCOMPARE(storedValue(newConfigPath(), QStringLiteral("/privacySetting/CanViewCompanyInfo")).toString(),
             QStringLiteral("1"));

    // SnapHide holds "1" for anything but "0".
    writeNewConfig("[hotkeySetting]\nSnapHide=yes\n", QStringLiteral("lisi"));
    signIn(QStringLiteral("lisi"));
    QCOMPARE(m_setting->getText(CUserSetting::SnapHide), QStringLiteral("1"));
}

// Each flag has its own reading rule, traced by the rows: NotAutoSort turns AutoSort off;
// showAllRoom is on only for "1"; an empty airBubbleMode counts as off; SynchroMode is on for
// anything but "0" or missing; the burn and recall flags go off only for the exact lower-case text
// "false".
void TstUsersettings::flagRules_data()
{
    QTest::addColumn<QByteArray>("line");  // "[group]\nname=value", or empty for a missing key
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("on");

    QTest::newRow("NotAutoSort 1") << QByteArray("[msgSetting]\nNotAutoSort=1") << int(CUserSetting::AutoSort) << false;
    QTest::newRow("NotAutoSort 0") << QByteArray("[msgSetting]\nNotAutoSort=0") << int(CUserSetting::AutoSort) << true;
    QTest::newRow("NotAutoSort missing") << QByteArray() << int(CUserSetting::AutoSort) << true;
    QTest::newRow("showAllRoom 1") << QByteArray("[msgSetting]\nshowAllRoom=1") << int(CUserSetting::ShowAllRoom) << true;
    QTest::newRow("showAllRoom true") << QByteArray("[msgSetting]\nshowAllRoom=true") << int(CUserSetting::ShowAllRoom) << false;
    QTest::newRow("airBubbleMode 0") << QByteArray("[msgSetting]\nairBubbleMode=0") << int(CUserSetting::BubbleEnabled) << false;
    QTest::newRow("airBubbleMode empty") << QByteArray("[msgSetting]\nairBubbleMode=") << int(CUserSetting::BubbleEnabled) << false;
    QTest::newRow("airBubbleMode 1") << QByteArray("[msgSetting]\nairBubbleMode=1") << int(CUserSetting::BubbleEnabled) << true;
    QTest::newRow("SynchroMode missing") << QByteArray() << int(CUserSetting::SynchroMode) << false;
    QTest::newRow("SynchroMode 0") << QByteArray("[msgSetting]\nSynchroMode=0") << int(CUserSetting::SynchroMode) << false;
    QTest::newRow("SynchroMode empty") << QByteArray("[msgSetting]\nSynchroMode=") << int(CUserSetting::SynchroMode) << true;
    QTest::newRow("SynchroMode 2") << QByteArray("[msgSetting]\nSynchroMode=2") << int(CUserSetting::SynchroMode) << true;
    QTest::newRow("EnableSeesionGroup 0") << QByteArray("[msgSetting]\nEnableSeesionGroup=0") << int(CUserSetting::SessionGroupEnabled) << false;
    QTest::newRow("FirstOpenBurn false") << QByteArray("[BurnMsg]\nFirstOpenBurn=false") << int(CUserSetting::FirstOpenBurn) << false;
    QTest::newRow("FirstOpenBurn 0") << QByteArray("[BurnMsg]\nFirstOpenBurn=0") << int(CUserSetting::FirstOpenBurn) << true;
    QTest::newRow("FirstReadBurnMsg false") << QByteArray("[BurnMsg]\nFirstReadBurnMsg=false") << int(CUserSetting::FirstReadBurnMsg) << false;
    QTest::newRow("FirstRecallMsg false") << QByteArray("[RecallMsg]\nFirstRecallMsg=false") << int(CUserSetting::FirstRecallMsg) << false;
    QTest::newRow("FirstRecallMsg FALSE") << QByteArray("[RecallMsg]\nFirstRecallMsg=FALSE") << int(CUserSetting::FirstRecallMsg) << true;
}

// An empty line leaves the user without a file, which tests the missing-key default.
void TstUsersettings::flagRules()
{
    QFETCH(QByteArray, line);
    QFETCH(int, flag);
    QFETCH(bool, on);
    if (!line.isEmpty())
        writeNewConfig(line + '\n');
    signIn();
    QCOMPARE(m_setting->isFlagOn(CUserSetting::FlagItem(flag)), on);
}

// Example: "fontsize=12" with no mark is held as 14 and written back as 14; 13 is left alone; 12
// with the mark stays 12; a missing or non-numeric size is held as 0 and nothing is written.
void TstUsersettings::chatFontSizeRewrittenOnce_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<double>("held");
    QTest::addColumn<QString>("fileSize");  // the stored size once the writer ran

    QTest::newRow("12 without mark") << QByteArray("fontsize=12\n") << 14.0 << QStringLiteral("14");
    QTest::newRow("13 without mark") << QByteArray("fontsize=13\n") << 13.0 << QStringLiteral("13");
    QTest::newRow("12 with mark") << QByteArray("fontsize=12\nfontSizeRewrited=true\n") << 12.0 << QStringLiteral("12");
    QTest::newRow("missing") << QByteArray() << 0.0 << QString();
    QTest::newRow("not a number") << QByteArray("fontsize=large\n") << 0.0 << QStringLiteral("large");
}

void TstUsersettings::chatFontSizeRewrittenOnce()
{
    QFETCH(QByteArray, stored);
    QFETCH(double, held);
    QFETCH(QString, fileSize);
    writeNewConfig("[chatFontSetting]\n" + stored);
    signIn();
    QCOMPARE(m_setting->getChatFont().size, held);
    // A held size of 0 makes the getter fall back to 12.
    QCOMPARE(m_setting->getChatFontSize(), held > 0 ? held : 12.0);
    waitForWriter();

    const QString path = newConfigPath();
    QCOMPARE(storedValue(path, QStringLiteral("/chatFontSetting/fontsize")).toString(), fileSize);
    // Only the rewritten row checks the mark, then shows that a size of 12 chosen later survives a
    // reload because the mark prevents a second rewrite.
    if (held == 14.0) {
        QCOMPARE(storedValue(path, QStringLiteral("/chatFontSetting/fontSizeRewrited")).toBool(), true);
        // Once marked, a size of 12 the user picks again stays.
        CommonFun::setChatFontSize(12);
        waitForWriter();
        signIn();
        QCOMPARE(m_setting->getChatFont().size, 12.0);
    }
}

// The stored agent size 18 is replaced by 14 on the first load, but once marked, 18 set through
// the accessor survives the next load.
void TstUsersettings::agentFontSizeRewrittenWhateverItsSize()
{
    writeNewConfig("[agentChatFontSetting]\nfontsize=18\n");
    signIn();
    QCOMPARE(m_setting->getAgentChatFont().size, 14.0);
    waitForWriter();
    QCOMPARE(storedValue(newConfigPath(), QStringLiteral("/agentChatFontSetting/fontsize")).toInt(), 14);

    CommonFun::setAgentChatFontSize(18);
    waitForWriter();
    signIn();
    QCOMPARE(m_setting->getAgentChatFont().size, 18.0);
}

// Font fields read with lenient rules: "true" and "yes" count as set, "0" and empty do not, and a
// colour text that does not parse leaves an invalid QColor.
void TstUsersettings::chatFontWrongKinds()
{
    writeNewConfig("[chatFontSetting]\nfontfamily=宋体\nisbold=true\nisitalic=0\nhasunderline=yes\n"
                   "textcolor=#ff0000\n"
                   "[agentChatFontSetting]\ntextcolor=not a colour\nisbold=\n");
    signIn();
    const CUserSetting &s = *m_setting;
    QCOMPARE(s.getChatFontFamily(), QStringLiteral("宋体"));
    QVERIFY(s.isChatFontBold());
    QVERIFY(!s.isChatFontItalic());
    QVERIFY(s.isChatFontUnderline());
    QCOMPARE(s.getChatFontColor(), QColor(Qt::red));
    QVERIFY(!s.getAgentChatFont().color.isValid());
    QVERIFY(!s.getAgentChatFont().bold);
}

// "0" is treated like a missing folder, and a stored folder that no longer exists makes the loader
// write the default back over it.
void TstUsersettings::receivedFilesFolder_data()
{
    QTest::addColumn<QString>("stored");  // "<existing>" stands for a folder made by the test
    QTest::addColumn<bool>("useStored");
    QTest::addColumn<bool>("writtenBack");

    QTest::newRow("missing") << QString() << false << false;
    QTest::newRow("0") << QStringLiteral("0") << false << false;
    QTest::newRow("existing folder") << QStringLiteral("<existing>") << true << false;
    QTest::newRow("vanished folder") << m_env.rootPath() + QStringLiteral("/gone/收件") << false << true;
}

// Example: the "vanished folder" row holds the default .../fileRec and the file shows the same,
// while the "0" row holds the default but the file keeps "0".
void TstUsersettings::receivedFilesFolder()
{
    QFETCH(QString, stored);
    QFETCH(bool, useStored);
    QFETCH(bool, writtenBack);
    if (stored == QLatin1String("<existing>"))
        stored = m_env.makeFolder(QStringLiteral("收到的文件"));
    if (!stored.isEmpty())
        writeNewConfig("[msgSetting]\ntransfilepath=" + stored.toUtf8() + '\n');

    // The writer is held up, so whatever the file shows was written by the
    // loader itself.
    const CWriterHold hold;
    signIn();
    const QString defaultFolder = CProductPaths::getDataFolderRoot() + QStringLiteral("/zhangsan/fileRec");
    const QString held = useStored ? stored : defaultFolder;
    QCOMPARE(m_setting->getTransFilePath(), held);
    const QString inFile = storedValue(newConfigPath(), QStringLiteral("/msgSetting/transfilepath")).toString();
    QCOMPARE(inFile, writtenBack ? defaultFolder : stored);
}

// After signIn the default folder exists on disk; setting "0" passes through unchanged, and
// setting a new path makes that folder exist.
void TstUsersettings::receivedFilesFolderGetter()
{
    signIn();
    const QString folder = m_setting->getTransFilePath();
    QVERIFY(QFileInfo(folder).isDir());

    m_setting->setTransFilePath(QStringLiteral("0"));
    QCOMPARE(m_setting->getTransFilePath(), QStringLiteral("0"));
    const QString chosen = m_env.rootPath() + QStringLiteral("/收件/新的");
    m_setting->setTransFilePath(chosen);
    QCOMPARE(m_setting->getTransFilePath(), chosen);
    QVERIFY(QFileInfo(chosen).isDir());
}

// newIMInfo.ini has no SaveToRoot here; only msgfilepath is needed to move the root.
void TstUsersettings::chosenDataRootMovesUserFolders()
{
    const QString chosen = m_env.rootPath() + QStringLiteral("/chosen");
    writeIMInfo("[msgSetting]\nmsgfilepath=" + chosen.toUtf8() + '\n');
    signIn();
    QCOMPARE(m_setting->getDataRootPath(), chosen);
    QCOMPARE(m_setting->getNewConfigPath(), chosen + QStringLiteral("/zhangsan/newConfig.ini"));
    QCOMPARE(m_setting->getLocalDbPath(), chosen + QStringLiteral("/zhangsan/localDataNew.db"));
    // The received-files default stays under the default root.
    QCOMPARE(m_setting->getTransFilePath(), CProductPaths::getDataFolderRoot() + QStringLiteral("/zhangsan/fileRec"));

    // The accessors follow the user's file under the chosen root.
    CommonFun::setSkinName(QStringLiteral("green"));
    waitForWriter();
    QCOMPARE(storedValue(chosen + QStringLiteral("/zhangsan/newConfig.ini"), QStringLiteral("/SkinSetting/SkinName"))
                 .toString(),
             QStringLiteral("green"));
}

// Loading a second user on the same object resets user-specific texts to their defaults but keeps
// the client version, which is set outside loading.
void TstUsersettings::secondLoadReplacesTheUser()
{
    writeNewConfig("[hotkeySetting]\nSendMsgFastkey=Alt+S\n");
    signIn();
    CUserSetting &s = *m_setting;
    s.setClientVersion(QStringLiteral("5.2.1"));
    s.loadUserSetting(QStringLiteral("lisi"));
    QCOMPARE(s.getUserName(), QStringLiteral("lisi"));
    QCOMPARE(s.getNewConfigPath(), newConfigPath(QStringLiteral("lisi")));
    QCOMPARE(s.getText(CUserSetting::SendMsgFastkey), QStringLiteral("Enter"));
    QCOMPARE(s.getClientVersion(), QStringLiteral("5.2.1"));
    // The accessor reads the file rather than the loaded object, and the "Enter" default is never
    // written, so it answers empty.
    QCOMPARE(CommonFun::getSendMsgFastkey(), QString());
}

// One row per table entry, carrying only its index so the test can look the entry up in
// accessors().
void TstUsersettings::accessorDefaults_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < accessors().size(); ++row)
        QTest::newRow(accessors().at(row).name) << row;
}

// Checks the default twice: with no user loaded, and with a signed-in user who has no file yet.
void TstUsersettings::accessorDefaults()
{
    QFETCH(int, row);
    const AccessorData &accessor = accessors().at(row);
    // Before login there is no file at all.
    QCOMPARE(accessor.get(), accessor.fresh);
    signIn();
    QCOMPARE(accessor.get(), accessor.fresh);
}

// Reuses the same rows, so both tests cover every accessor.
void TstUsersettings::accessorRoundTrip_data()
{
    accessorDefaults_data();
}

void TstUsersettings::accessorRoundTrip()
{
    QFETCH(int, row);
    const AccessorData &accessor = accessors().at(row);
    signIn();
    accessor.set(accessor.value);
    waitForWriter();
    QCOMPARE(accessor.get(), accessor.value);
    // Matching the line with its newline proves the whole value and notation, not just a prefix.
    if (!accessor.fileLine.isEmpty())
        QVERIFY2(fileText(newConfigPath()).contains(accessor.fileLine + QLatin1Char('\n')),
                 qPrintable(fileText(newConfigPath())));
    // The accessors leave the loaded object alone.
    QCOMPARE(m_setting->getText(CUserSetting::SendMsgFastkey), QStringLiteral("Enter"));
}

// The first three setters must write on the calling thread, so the file and getters show them
// while the writer is held; setAutoLogin goes through the queue and reads 0 until the hold is
// released.
void TstUsersettings::synchronousSettersWriteAtOnce()
{
    signIn();
    // Clears pending loader writes first, so nothing but setAutoLogin sits behind the hold.
    waitForWriter();
    auto hold = std::make_unique<CWriterHold>();

    CommonFun::setMainwindowWarn(2);
    CommonFun::setHideMainWindow(1);
    CommonFun::setCloseMainWindow(30);
    CommonFun::setAutoLogin(1);  // queued behind the held writer

    const QString text = fileText(newConfigPath());
    QVERIFY2(text.contains(QLatin1String("[basicSetting]\n")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("mainwindowWarn=2\n")));
    QVERIFY(text.contains(QLatin1String("hideMainWindow=1\n")));
    QVERIFY(text.contains(QLatin1String("closeMainWindow=30\n")));
    QCOMPARE(CommonFun::getMainwindowWarn(), 2);
    QCOMPARE(CommonFun::getHideMainWindow(), 1);
    QCOMPARE(CommonFun::getCloseMainWindow(), 30);
    QCOMPARE(CommonFun::getAutoLogin(), 0);

    // Destroying the hold releases the writer and waits for it, so the queued write is then in the
    // file.
    hold.reset();
    QCOMPARE(CommonFun::getAutoLogin(), 1);
    QCOMPARE(CommonFun::getMainwindowWarn(), 2);
}

// Values of the wrong kind give neutral results: "1, 2" is read as a list and an integer getter
// gives 0, "2x" is not a whole number so gives 0, SkinWidgetOpen is set only for "1", isagent
// takes "1" and "yes" as true, a single text becomes a one-item list, and Base64 without the
// @ByteArray wrapper is still decoded.
void TstUsersettings::wrongKindValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("integer not a number") << QByteArray("[SkinSetting]\nAlphaWhite=abc") << "AlphaWhite" << QVariant(0);
    QTest::newRow("integer as a list") << QByteArray("[SkinSetting]\nAlphaWhite=1, 2") << "AlphaWhite" << QVariant(0);
    QTest::newRow("decimal text with junk") << QByteArray("[basicSetting]\nmainwindowWarn=2x") << "MainwindowWarn" << QVariant(0);
    QTest::newRow("decimal text as a word") << QByteArray("[basicSetting]\nmainwindowWarn=two") << "MainwindowWarn" << QVariant(0);
    QTest::newRow("1/0 flag stored true") << QByteArray("[SkinSetting]\nSkinWidgetOpen=true") << "SkinWidgetOpen" << QVariant(false);
    QTest::newRow("1/0 flag stored 1") << QByteArray("[Activity]\nActivityWidgetOpen=1") << "ActivityWidgetOpen" << QVariant(true);
    QTest::newRow("flag stored 1") << QByteArray("[basicSetting]\nisagent=1") << "Isagent" << QVariant(true);
    QTest::newRow("flag stored FALSE") << QByteArray("[basicSetting]\nisagent=FALSE") << "Isagent" << QVariant(false);
    QTest::newRow("flag stored 0") << QByteArray("[basicSetting]\nisagent=0") << "Isagent" << QVariant(false);
    QTest::newRow("flag stored empty") << QByteArray("[basicSetting]\nisagent=") << "Isagent" << QVariant(false);
    QTest::newRow("flag stored yes") << QByteArray("[basicSetting]\nisagent=yes") << "Isagent" << QVariant(true);
    QTest::newRow("list stored as one text") << QByteArray("[reminder]\nevremindList=abc") << "EvremindList"
                                             << QVariant(QStringList { QStringLiteral("abc") });
    QTest::newRow("Base64 text stored plain") << QByteArray("[statusSetting]\nNewAutoReplyStr=5L2g5aW9") << "NewAutoReplyStr"
                                              << QVariant(QStringLiteral("你好"));
    QTest::newRow("text folder stored empty") << QByteArray("[uploadpath]\npath=") << "UploadPath" << QVariant(QString());
}

// The file is cleared after signIn and the writer wait, so only the row's content remains and no
// loader default mixes in.
void TstUsersettings::wrongKindValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, getter);
    QFETCH(QVariant, expected);
    signIn();
    waitForWriter();
    QSettings(newConfigPath(), QSettings::IniFormat).clear();
    writeNewConfig(content + '\n');

    // Maps the row's getter name to a call; an unknown name fails the contains check instead of
    // calling an empty function.
    const QMap<QString, std::function<QVariant()>> getters = {
        { QStringLiteral("AlphaWhite"), [] { return QVariant(CommonFun::getAlphaWhite()); } },
        { QStringLiteral("MainwindowWarn"), [] { return QVariant(CommonFun::getMainwindowWarn()); } },
        { QStringLiteral("SkinWidgetOpen"), [] { return QVariant(CommonFun::getSkinWidgetOpen()); } },
        { QStringLiteral("ActivityWidgetOpen"), [] { return QVariant(CommonFun::getActivityWidgetOpen()); } },
        { QStringLiteral("Isagent"), [] { return QVariant(CommonFun::getIsagent()); } },
        { QStringLiteral("EvremindList"), [] { return QVariant(CommonFun::getEvremindList()); } },
        { QStringLiteral("NewAutoReplyStr"), [] { return QVariant(CommonFun::getNewAutoReplyStr()); } },
        { QStringLiteral("UploadPath"), [] { return QVariant(CommonFun::getUploadPath()); } },
    };
    QVERIFY(getters.contains(getter));
    QCOMPARE(getters.value(getter)(), expected);
}

// Fifty characters is the longest family kept; fifty-one makes the setter store, and the getter
// answer, the default family instead.
void TstUsersettings::fontFamilyLength_data()
{
    QTest::addColumn<bool>("agent");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");

    QTest::newRow("chat 50") << false << 50 << true;
    QTest::newRow("chat 51") << false << 51 << false;
    QTest::newRow("agent 50") << true << 50 << true;
    QTest::newRow("agent 51") << true << 51 << false;
}

void TstUsersettings::fontFamilyLength()
{
    QFETCH(bool, agent);
    QFETCH(int, length);
    QFETCH(bool, kept);
    // Both chat and agent getters and setters share a signature, so one pointer type serves either
    // branch.
    const auto get = agent ? &CommonFun::getAgentChatFontFamily : &CommonFun::getChatFontFamily;
    const auto set = agent ? &CommonFun::setAgentChatFontFamily : &CommonFun::setChatFontFamily;
    const QString key = agent ? QStringLiteral("/agentChatFontSetting/fontfamily")
                              : QStringLiteral("/chatFontSetting/fontfamily");
    const QString family = QString(length, QChar(0x5B8B));  // 宋…
    const QString expected = kept ? family : kYaHei;
    signIn();

    set(family);
    waitForWriter();
    QCOMPARE(storedValue(newConfigPath(), key).toString(), expected);
    QCOMPARE(get(), expected);

    // A family that reached the file some other way reads the same.
    QSettings(newConfigPath(), QSettings::IniFormat).clear();
    writeNewConfig((agent ? "[agentChatFontSetting]\nfontfamily=" : "[chatFontSetting]\nfontfamily=")
                   + family.toUtf8() + '\n');
    QCOMPARE(get(), expected);
}

// Size is stored as separate width and height keys; a missing height reads as 0, as in the 800 by
// 0 example.
void TstUsersettings::rectNewSize()
{
    signIn();
    QCOMPARE(CommonFun::getRectNewSize(), QSize(0, 0));
    CommonFun::setRectNewSize(QSize(960, 640));
    waitForWriter();
    QCOMPARE(CommonFun::getRectNewSize(), QSize(960, 640));
    QCOMPARE(storedValue(newConfigPath(), QStringLiteral("/RectNew/height")).toInt(), 640);

    QSettings(newConfigPath(), QSettings::IniFormat).clear();
    writeNewConfig("[RectNew]\nwidth=800\n");
    QCOMPARE(CommonFun::getRectNewSize(), QSize(800, 0));
}

// No signIn here, so no user file exists: setters drop their values, getters answer neutral
// values, and no data root folder is created.
void TstUsersettings::writeBeforeLoginIsDropped()
{
    CommonFun::setSkinName(QStringLiteral("blue"));
    CommonFun::setMainwindowWarn(2);
    waitForWriter();
    QCOMPARE(CommonFun::getSkinName(), QString());
    QCOMPARE(CommonFun::getMainwindowWarn(), 0);
    QVERIFY(!QFileInfo::exists(CProductPaths::getDataFolderRoot()));
}

// Texts with newlines, CRLF and an empty item must survive the accessors' encoding and the
// loader's decoding, and an empty list must stay empty.
void TstUsersettings::repliesPassFromAccessorsToLoader()
{
    signIn();
    const QString reply = QStringLiteral("我在开会，\n稍后回复。");
    const QStringList replies { QStringLiteral("好的"), QString(), QStringLiteral("马上到\r\n请稍等") };
    CommonFun::setNewAutoReplyStr(reply);
    CommonFun::setNewAutoReplyList(replies);
    CommonFun::setNewFastReplyList(QStringList());
    waitForWriter();

    signIn();
    QCOMPARE(m_setting->getText(CUserSetting::NewAutoReplyStr), reply);
    QCOMPARE(m_setting->getNewAutoReplyList(), replies);
    QCOMPARE(m_setting->getNewFastReplyList(), QStringList());
    // The accessor and the loaded object must agree on the same stored list.
    QCOMPARE(CommonFun::getNewAutoReplyList(), replies);
}

ORVANE_TEST_GUILESS_MAIN(TstUsersettings)
#include "tst_usersettings.moc"
