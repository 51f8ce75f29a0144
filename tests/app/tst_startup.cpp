/*
 * Unit tests of start-up pieces: reading the command line into a login command, picking the UI
 * font families, scaling the style sheet, writing default message settings to IMInfo.ini, deciding
 * on the first-run guide and its flag in Version.ini, and the one-shot restart password file.
 * initTestCase gives the process a private root and runtime folder and makes CProductPaths take
 * its documents location from a file-scope string. init points that string at a fresh temporary
 * folder for each test. cleanup clears recorded bus events, the restart password file and the DPI
 * factor, so no test carries state into the next.
 */
#include "CAppFonts.h"
#include "CAppStyleSheet.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CLoginCommand.h"
#include "CModifyConfigFile.h"
#include "CProductPaths.h"
#include "CRestartPassword.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FakeMainWindow.h"
#include "FirstRunGuide.h"
#include "MsgSettingDefaults.h"
#include "PluginIds.h"
#include "ProgramConstants.h"
#include "SysUIData.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The source set in initTestCase is a plain function, so the per-test value lives in this
// variable, which init() updates.
QString documentsFolder;

QString testDocumentsFolder()
{
    return documentsFolder;
}

// An empty but non-null QString, unlike QString(); QString's == treats both alike, so
// commandLine() checks nullness in a separate step.
QString empty()
{
    return QLatin1String("");
}

// The global data with a running configuration writer, as start-up leaves it.
class ConfigWriterFixture
{
public:
    // Installs a fresh writer in the global data reached through the CTestLog; the destructor
    // releases it whether or not drain() ran.
    ConfigWriterFixture() { m_log.data().setModifyConfigFile(new CModifyConfigFile); }
    ~ConfigWriterFixture() { CommonFun::releaseModifyConfigFile(); }

    // Returns once every queued write is in its file.
    void drain() { CommonFun::releaseModifyConfigFile(); }

private:
    CTestLog m_log;
};

bool writeText(const QString &path, const QByteArray &content)
{
    // Creates the parent folders first, since a new test folder has none of the settings paths;
    // returns true only when every byte was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QMap<QString, QString> iniValues(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    // UTF-8 so that non-ASCII values come back intact; allKeys() names keys as "group/key", as the
    // expected maps do.
    settings.setIniCodec("UTF-8");
    QMap<QString, QString> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key).toString());
    return values;
}

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void uiFontFamily_data();
    void uiFontFamily();
    void cjkSansFamily_data();
    void cjkSansFamily();
    void windowsFamiliesResolveToTheDesktopSans();
    void styleSheetScalesEachPartOnce();

    void defaultsWhenNoSettingsFile();
    void noDefaultsOverReadableFile();
    void migratedSettingsWinOverDefaults();

    void needShowGuide_data();
    void needShowGuide();
    void guideKeyWrittenOnlyWhenShown_data();
    void guideKeyWrittenOnlyWhenShown();

    void restartPasswordIsPrivateAndOneShot();
    void restartPasswordForAnotherPhone();
    void restartPasswordLinkNotFollowed();
    void reloginTakesPassword_data();
    void reloginTakesPassword();
    void loginCommandDropsStalePassword();

private:
    // Made in initTestCase so that its validity can be checked with QVERIFY.
    std::unique_ptr<CTestEnvironment> m_env;
    // Replaced in each init(); QTemporaryDir deletes the previous folder when the pointer lets go
    // of it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TstStartup::initTestCase()
{
    m_env = std::make_unique<CTestEnvironment>();
    QVERIFY(m_env->isValid());
    const QString runtime = m_env->makeFolder(QStringLiteral("runtime"));
    // Owner-only before exporting, as a runtime folder must be.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    CProductPaths::setDocumentsLocationSource(&testDocumentsFolder);
}

void TstStartup::init()
{
    // XXXXXX becomes unique characters, so every test gets its own folder under the environment
    // root.
    m_folder = std::make_unique<QTemporaryDir>(m_env->rootPath() + QStringLiteral("/case-XXXXXX"));
    documentsFolder = m_folder->path() + QStringLiteral("/Documents");
}

void TstStartup::cleanup()
{
    // Each reset undoes state a test may leave behind: recorded events, a password file that was
    // never taken and a changed DPI factor.
    CBusRecorder::reset();
    QFile::remove(CRestartPassword::filePath());
    dpiResetFactor();
}

void TstStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("isMobileLogin");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");

    // In the rows below, kind is one of these three, and e is an empty, non-null text.
    const int none = LoginCommandData::NoEvent;
    const int login = LoginCommandData::LoginCommand;
    const int relogin = LoginCommandData::ReloginAfterRegister;
    const QString e = empty();

    // With no arguments or with -autorun the action is "newlogin"; only the start without
    // arguments counts as a mobile login, and -autorun ignores whatever follows it.
    QTest::newRow("no arguments") << QStringList() << login << "newlogin" << e << true << e << e << e;
    QTest::newRow("-autorun") << QStringList{"-autorun"} << login << "newlogin" << e << false << e << e << e;
    QTest::newRow("-autorun and more") << QStringList{"-autorun", "/action:relogin", "x"} << login << "newlogin"
                                       << e << false << e << e << e;
    // The switch is matched case-sensitively, so upper case gives no event.
    QTest::newRow("-AUTORUN") << QStringList{"-AUTORUN"} << none << e << e << false << e << e << e;

    // Any IsMobileLogin value other than exactly "false" counts as mobile, including an empty one
    // and "FALSE".
    QTest::newRow("relogin, not mobile") << QStringList{"/action:relogin", "/userID:zhang", "/IsMobileLogin:false"}
                                         << login << "relogin" << "zhang" << false << e << e << e;
    QTest::newRow("relogin, mobile") << QStringList{"/action:relogin", "/userID:zhang", "/IsMobileLogin:true"}
                                     << login << "relogin" << "zhang" << true << e << e << e;
    QTest::newRow("relogin, flag empty") << QStringList{"/action:relogin", "/userID:zhang", "/IsMobileLogin:"}
                                         << login << "relogin" << "zhang" << true << e << e << e;
    QTest::newRow("relogin, FALSE") << QStringList{"/action:relogin", "/userID:zhang", "/IsMobileLogin:FALSE"}
                                    << login << "relogin" << "zhang" << true << e << e << e;
    QTest::newRow("relogin, user id empty") << QStringList{"/action:relogin", "/userID:", "/IsMobileLogin:false"}
                                            << login << "relogin" << e << false << e << e << e;
    // A value is its argument with the name removed wherever it stands.
    QTest::newRow("relogin, name inside") << QStringList{"/action:relogin", "x/userID:zhang", "false"}
                                          << login << "relogin" << "xzhang" << false << e << e << e;
    // relogin needs exactly three arguments: two or four give no event, and so does the action
    // name in another case.
    QTest::newRow("relogin, 2 arguments") << QStringList{"/action:relogin", "/userID:zhang"} << none << e << e
                                          << false << e << e << e;
    QTest::newRow("relogin, 4 arguments")
        << QStringList{"/action:relogin", "/userID:zhang", "/IsMobileLogin:false", "x"} << none << e << e << false
        << e << e << e;
    QTest::newRow("Relogin") << QStringList{"/action:Relogin", "/userID:zhang", "/IsMobileLogin:false"} << none
                             << e << e << false << e << e << e;

    // changeUser ignores anything after the action, including a user id.
    QTest::newRow("changeUser") << QStringList{"/action:changeUser"} << login << "changeUser" << e << false << e
                                << e << e;
    QTest::newRow("changeUser and more") << QStringList{"/action:changeUser", "/userID:zhang", "a", "b"} << login
                                         << "changeUser" << e << false << e << e << e;

    // forcelogout needs four arguments and appends the platform to the action after a slash.
    QTest::newRow("forcelogout")
        << QStringList{"/action:forcelogout", "/userID:li", "/IsMobileLogin:false", "/Platform:ios"} << login
        << "forcelogout/ios" << "li" << false << e << e << e;
    QTest::newRow("forcelogout, 3 arguments")
        << QStringList{"/action:forcelogout", "/userID:li", "/IsMobileLogin:false"} << none << e << e << false << e
        << e << e;

    // A relogin after registration is its own kind and carries a phone and a password instead of a
    // user id; an empty password stays empty, and two arguments are not enough.
    QTest::newRow("after register, password given")
        << QStringList{"/action:reloginAfterEnterpriseRegister", "/userPhone:13800000000", "/password:pw"}
        << relogin << e << e << false << e << "13800000000" << "pw";
    QTest::newRow("after register, password empty")
        << QStringList{"/action:reloginAfterEnterpriseRegister", "/userPhone:13800000000", "/password:"}
        << relogin << e << e << false << e << "13800000000" << e;
    QTest::newRow("after register, 2 arguments")
        << QStringList{"/action:reloginAfterEnterpriseRegister", "/userPhone:13800000000"} << none << e << e
        << false << e << e << e;

    // An action the parser does not know, or an action argument that does not start with its name,
    // gives no event.
    QTest::newRow("unknown action") << QStringList{"/action:logout"} << none << e << e << false << e << e << e;
    QTest::newRow("action not first") << QStringList{"x/action:changeUser"} << none << e << e << false << e << e
                                      << e;

    // A first argument of /uin: makes a quicklink: the uin becomes the user id and the third
    // argument's value goes to extra; more arguments are allowed, but fewer than three give no
    // event.
    QTest::newRow("quicklink") << QStringList{"/uin:10086", "/IsMobileLogin:false", "/quicklunch:chat"} << login
                               << "quicklink" << "10086" << false << "chat" << e << e;
    QTest::newRow("quicklink, more arguments")
        << QStringList{"/uin:10086", "/IsMobileLogin:true", "/quicklunch:chat", "x"} << login << "quicklink"
        << "10086" << true << "chat" << e << e;
    QTest::newRow("quicklink, 2 arguments") << QStringList{"/uin:10086", "/IsMobileLogin:true"} << none << e << e
                                            << false << e << e << e;

    // An argument of none of the known forms, such as a file path or an empty text, gives no
    // event.
    QTest::newRow("file path") << QStringList{"/home/user/notes.txt"} << none << e << e << false << e << e << e;
    QTest::newRow("empty argument") << QStringList{QString()} << none << e << e << false << e << e << e;
}

void TstStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QString, action);
    QFETCH(QString, userId);
    QFETCH(bool, isMobileLogin);
    QFETCH(QString, extra);
    QFETCH(QString, phone);
    QFETCH(QString, password);

    const LoginCommandData command = CLoginCommand::fromArguments(arguments);
    QCOMPARE(int(command.kind), kind);
    QCOMPARE(command.action, action);
    QCOMPARE(command.userId, userId);
    QCOMPARE(command.isMobileLogin, isMobileLogin);
    QCOMPARE(command.extra, extra);
    QCOMPARE(command.phone, phone);
    QCOMPARE(command.password, password);
    // Null and empty texts differ on the wire; the login window always gets empty ones.
    for (const QString &text : {command.action, command.userId, command.extra, command.phone, command.password})
        QVERIFY(!text.isNull());
}

void TstStartup::uiFontFamily_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("cjkSans");
    QTest::addColumn<QString>("family");

    // Preference order: the English name of the preferred family, then its Chinese name, then the
    // CJK sans passed in.
    QTest::newRow("all three") << QStringList{"SimSun", "微软雅黑", "Microsoft YaHei"} << "Noto Sans CJK SC"
                               << "Microsoft YaHei";
    QTest::newRow("Chinese name only") << QStringList{"Noto Sans CJK SC", "微软雅黑"} << "Noto Sans CJK SC" << "微软雅黑";
    QTest::newRow("neither") << QStringList{"Noto Sans CJK SC"} << "Noto Sans CJK SC" << "Noto Sans CJK SC";
    // Names are matched case-sensitively, so a lower-case install does not count.
    QTest::newRow("other case") << QStringList{"microsoft yahei"} << "WenQuanYi Micro Hei" << "WenQuanYi Micro Hei";
    // With no CJK sans at all, a fixed family is returned even though it is not installed.
    QTest::newRow("no Chinese font at all") << QStringList{"DejaVu Sans"} << "" << "SimSun";
}

void TstStartup::uiFontFamily()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, cjkSans);
    QFETCH(QString, family);
    QCOMPARE(CAppFonts::uiFontFamily(installed, cjkSans), family);
}

void TstStartup::cjkSansFamily_data()
{
    QTest::addColumn<QStringList>("cjkFamilies");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("family");

    const QStringList debian{"AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Micro Hei"};
    // The desktop's own font is kept when it covers Chinese and is not a serif face.
    QTest::newRow("the desktop's own font covers Chinese") << QStringList{"Noto Sans CJK SC", "WenQuanYi Micro Hei"}
                                                           << "WenQuanYi Micro Hei" << "WenQuanYi Micro Hei";
    // Serif faces are passed over even when they sort first or are the desktop's font; without a
    // recognised sans name, the first family that is not serif is taken, and an empty text means
    // that none qualifies.
    QTest::newRow("serif faces come first alphabetically") << debian << "DejaVu Sans" << "WenQuanYi Micro Hei";
    QTest::newRow("a serif desktop font is passed over") << debian << "Noto Serif CJK SC" << "WenQuanYi Micro Hei";
    QTest::newRow("no sans name: the first that is no serif")
        << QStringList{"AR PL SungtiL GB", "Droid Fallback"} << "DejaVu Sans" << "AR PL SungtiL GB";
    QTest::newRow("only serif faces") << QStringList{"AR PL UMing CN"} << "DejaVu Sans" << "";
    QTest::newRow("nothing covers Chinese") << QStringList{} << "DejaVu Sans" << "";
}

void TstStartup::cjkSansFamily()
{
    QFETCH(QStringList, cjkFamilies);
    QFETCH(QString, desktop);
    QFETCH(QString, family);
    QCOMPARE(CAppFonts::chooseCjkSansFamily(cjkFamilies, desktop), family);
}

// The windows ask for the Windows families by name, in fonts and in style
// sheets; on this machine they must come out in a sans-serif face that draws
// Chinese, never in the serif face the font configuration would pick.
void TstStartup::windowsFamiliesResolveToTheDesktopSans()
{
    // Skipped rather than failed on machines without such a font, since nothing could pass there.
    const QString sans = CAppFonts::desktopCjkSansFamily();
    if (sans.isEmpty())
        QSKIP("no proportional font with Chinese coverage is installed");
    const QFont before = QApplication::font();
    // Restores the application font and drops the substitutions for the Windows families, so the
    // changes applyApplicationFont() makes do not reach later tests.
    auto restore = qScopeGuard([&] {
        QApplication::setFont(before);
        for (const QString &family : CAppFonts::windowsFamilies())
            QFont::removeSubstitutions(family);
    });

    CAppFonts::applyApplicationFont();

    const QStringList installed = QFontDatabase().families();
    QCOMPARE(QApplication::font().family(), CAppFonts::uiFontFamily(installed, sans));
    // A Windows family that is installed may draw as itself; any other must resolve to the desktop
    // sans through the substitutions.
    for (const QString &family : CAppFonts::windowsFamilies()) {
        const QString shown = QFontInfo(QFont(family)).family();
        QVERIFY2(installed.contains(family) || shown == sans,
                 qPrintable(family + QLatin1String(" is drawn in ") + shown));
    }
    QLabel label;
    // Style sheets also choose fonts by family name; ensurePolished() applies the sheet now,
    // without showing the label.
    label.setStyleSheet(QStringLiteral("font-family:'微软雅黑'; font-size:14px;"));
    label.ensurePolished();
    const QString labelFamily = QFontInfo(label.font()).family();
    QVERIFY2(installed.contains(QStringLiteral("微软雅黑")) || labelFamily == sans, qPrintable(labelFamily));
}

void TstStartup::styleSheetScalesEachPartOnce()
{
    // At factor 1.5, 10px becomes 15px, 4px becomes 6px and 2px becomes 3px; the scroll-bar part
    // appears exactly as its text() gives it, so it is not scaled a second time.
    dpiSetFactor(1.5);
    SysUIData skin;
    skin.checkBoxStyle = QStringLiteral("A{width:10px;}");
    skin.checkBoxHoverStyle = QStringLiteral("B{}");
    skin.checkBoxCheckedStyle = QStringLiteral("C{}");
    skin.checkBoxCheckedHoverStyle = QStringLiteral("D{}");
    skin.checkBoxDisabledStyle = QStringLiteral("E{height:4px;}");

    const QString scrollBar = SCROLLBAR_STYLE.text();
    QVERIFY(scrollBar.contains(QLatin1String("px")));
    // Expected layout: the given sheets joined by a newline, then the scroll-bar part, then the
    // five check-box styles run together.
    QCOMPARE(CAppStyleSheet::build({"X{margin:2px;}", "Y{}"}, skin),
             QStringLiteral("X{margin:3px;}\nY{}") + scrollBar + QStringLiteral("A{width:15px;}B{}C{}D{}E{height:6px;}"));

    // A missing style file leaves only its own part out.
    CAppStyleSheet::apply(m_folder->path() + QStringLiteral("/missing.css"));
    // Checked by the sheet starting directly with the scroll-bar part, with no separator before
    // it.
    QVERIFY(qApp->styleSheet().startsWith(scrollBar));
}

void TstStartup::defaultsWhenNoSettingsFile()
{
    // Writes go through the queued writer, so drain() must run before the file is read.
    ConfigWriterFixture writer;
    initMsgSettingDefaults();
    writer.drain();

    // With no file, exactly these five keys are written and the message folder defaults to the
    // data folder root, which the user settings also report.
    const QMap<QString, QString> values = iniValues(CProductPaths::getIMInfoIniPath());
    QCOMPARE(values,
             (QMap<QString, QString>{{"msgSetting/SaveToRoot", "0"},
                                     {"msgSetting/SaveToMyDoc", "1"},
                                     {"msgSetting/SaveToMyChosen", "0"},
                                     {"msgSetting/msgfilepath", CProductPaths::getDataFolderRoot()},
                                     {"msgSetting/MaxTransferFileNum", "5"}}));
    QCOMPARE(CUserSetting::getInstance()->getDataRootPath(), CProductPaths::getDataFolderRoot());
}

void TstStartup::noDefaultsOverReadableFile()
{
    const QByteArray content = "[languageSetting]\nlanguage=en\n";
    // The file is compared byte for byte, so even a rewrite with the same values would fail.
    QVERIFY(writeText(CProductPaths::getIMInfoIniPath(), content));
    ConfigWriterFixture writer;
    initMsgSettingDefaults();
    writer.drain();
    QCOMPARE(CTestEnvironment::readFile(CProductPaths::getIMInfoIniPath()), content);
}

void TstStartup::migratedSettingsWinOverDefaults()
{
    const QString chosenRoot = m_folder->path() + QStringLiteral("/chosen root");
    const QString oldPath = CProductPaths::getLogFolderRoot() + QStringLiteral("/IMInfo.ini");
    // The old file in the log folder is taken over: its values win over the defaults, its other
    // groups come along, and only the two keys it lacks are filled in.
    QVERIFY(writeText(oldPath, "[msgSetting]\nmsgfilepath=" + chosenRoot.toUtf8()
                                   + "\nSaveToMyDoc=0\nSaveToMyChosen=1\n[basicSetting]\nfontSize=12\n"));
    ConfigWriterFixture writer;
    initMsgSettingDefaults();
    // The data root follows the migrated file at once, not from the next start on.
    QCOMPARE(CUserSetting::getInstance()->getDataRootPath(), chosenRoot);
    writer.drain();

    const QMap<QString, QString> values = iniValues(CProductPaths::getIMInfoIniPath());
    QCOMPARE(values,
             (QMap<QString, QString>{{"msgSetting/SaveToRoot", "0"},
                                     {"msgSetting/SaveToMyDoc", "0"},
                                     {"msgSetting/SaveToMyChosen", "1"},
                                     {"msgSetting/msgfilepath", chosenRoot},
                                     {"msgSetting/MaxTransferFileNum", "5"},
                                     {"basicSetting/fontSize", "12"}}));
}

void TstStartup::needShowGuide_data()
{
    QTest::addColumn<QString>("storedFlag");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("expected");

    QTest::newRow("shown before") << "1" << QStringList{"a.png"} << false;
    // A flag other than "1", or no flag, means the guide is not yet shown; only then do the
    // pictures matter.
    QTest::newRow("never shown") << QString() << QStringList{"a.png"} << true;
    QTest::newRow("other flag") << "0" << QStringList{"a.png"} << true;
    // Only regular files ending in ".png" count: other names, links to a picture and folders named
    // like a picture do not, and no folder at all means no guide.
    QTest::newRow("no guide folder") << QString() << QStringList() << false;
    QTest::newRow("no pictures") << QString() << QStringList{"a.txt", "png"} << false;
    QTest::newRow("only a link") << QString() << QStringList{"link:b.png"} << false;
    QTest::newRow("only a folder") << QString() << QStringList{"dir:c.png"} << false;
}

void TstStartup::needShowGuide()
{
    QFETCH(QString, storedFlag);
    QFETCH(QStringList, entries);
    QFETCH(bool, expected);

    const QString program = m_folder->path() + QStringLiteral("/program");
    const QString guide = program + QStringLiteral("/Resources/images/GuideWidget/");
    const QString versionIni = m_folder->path() + QStringLiteral("/Version.ini");
    // A null flag means that no Version.ini is written at all.
    if (!storedFlag.isNull())
        QVERIFY(writeText(versionIni, "[ShowGuide]\nshowGuide=" + storedFlag.toUtf8() + "\n"));
    // The link rows point at this file, which lies outside the guide folder.
    QVERIFY(writeText(m_folder->path() + QStringLiteral("/picture.png"), "png"));
    for (const QString &entry : entries) {
        if (entry.startsWith(QLatin1String("link:")))
            QVERIFY(QDir().mkpath(guide) && QFile::link(m_folder->path() + QStringLiteral("/picture.png"),
                                                        guide + entry.mid(5)));
        else if (entry.startsWith(QLatin1String("dir:")))
            QVERIFY(QDir().mkpath(guide + entry.mid(4)));
        else
            QVERIFY(writeText(guide + entry, "png"));
    }
    // The :: reaches the free function, which this slot's name hides.
    QCOMPARE(::needShowGuide(versionIni, program), expected);
}

void TstStartup::guideKeyWrittenOnlyWhenShown_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("withWindow");
    QTest::newRow("pictures") << true << true;
    QTest::newRow("no pictures") << false << true;
    QTest::newRow("no main window yet") << true << false;
}

void TstStartup::guideKeyWrittenOnlyWhenShown()
{
    QFETCH(bool, withPicture);
    QFETCH(bool, withWindow);
    const QString program = m_folder->path() + QStringLiteral("/program");
    const QString versionIni = m_folder->path() + QStringLiteral("/Version.ini");
    if (withPicture)
        QVERIFY(writeText(program + QStringLiteral("/Resources/images/GuideWidget/1.png"), "png"));

    CCallJournal calls;
    FakeMainWindow window(calls);
    // The guide can be shown only through a main window; the window is set back to none
    // afterwards, so later tests see no window.
    CHostServices::instance().mainWindow.setObject(withWindow ? &window : nullptr);
    {
        // Scoped so that the writer is gone before Version.ini is read below.
        ConfigWriterFixture writer;
        showGuideIfNeeded(versionIni, program);
        writer.drain();
    }
    CHostServices::instance().mainWindow.setObject(nullptr);

    // Shown only with both a picture and a window; the flag is written only then, so a start
    // without a window still leaves the guide due next time.
    const bool shown = withPicture && withWindow;
    QCOMPARE(calls.lines, shown ? QStringList{QStringLiteral("showGuidePage")} : QStringList());
    QCOMPARE(QSettings(versionIni, QSettings::IniFormat).value(QStringLiteral("/ShowGuide/showGuide")).toString(),
             shown ? QStringLiteral("1") : QString());
    QCOMPARE(::needShowGuide(versionIni, program), withPicture && !shown);
}

void TstStartup::restartPasswordIsPrivateAndOneShot()
{
    QVERIFY(CRestartPassword::write(QStringLiteral("13800000000"), QStringLiteral("old")));
    // The second write replaces the first; the file is readable and writable by its owner alone.
    QVERIFY(CRestartPassword::write(QStringLiteral("13800000000"), QStringLiteral("p@ss word")));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(CRestartPassword::filePath()).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0600));

    // take() returns the password and deletes the file, so a second take() finds nothing.
    QCOMPARE(CRestartPassword::take(QStringLiteral("13800000000")), QStringLiteral("p@ss word"));
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
    QCOMPARE(CRestartPassword::take(QStringLiteral("13800000000")), QString());
}

void TstStartup::restartPasswordForAnotherPhone()
{
    QVERIFY(CRestartPassword::write(QStringLiteral("13800000000"), QStringLiteral("secret")));
    // A phone that does not match gets nothing, yet the file is still deleted.
    QCOMPARE(CRestartPassword::take(QStringLiteral("13900000000")), QString());
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
}

void TstStartup::restartPasswordLinkNotFollowed()
{
    // A valid file elsewhere, reached through a link where the file belongs.
    QVERIFY(CRestartPassword::write(QStringLiteral("13800000000"), QStringLiteral("secret")));
    const QString elsewhere = m_folder->path() + QStringLiteral("/elsewhere");
    QVERIFY(QFile::rename(CRestartPassword::filePath(), elsewhere));
    QVERIFY(QFile::link(elsewhere, CRestartPassword::filePath()));

    // A link in the file's place is not read through: nothing is returned, the link itself is
    // removed and its target is left alone.
    QCOMPARE(CRestartPassword::take(QStringLiteral("13800000000")), QString());
    QVERIFY(!QFileInfo(CRestartPassword::filePath()).isSymLink());
    QVERIFY(QFile::exists(elsewhere));
}

void TstStartup::reloginTakesPassword_data()
{
    QTest::addColumn<QString>("commandLinePassword");
    QTest::addColumn<QString>("storedPhone");
    QTest::addColumn<QString>("expected");

    // The command line's password beats the stored one; a file for another phone, or no file,
    // leaves the password empty.
    QTest::newRow("from the file") << QString() << "13800000000" << "stored";
    QTest::newRow("command line wins") << "given" << "13800000000" << "given";
    QTest::newRow("file of another phone") << QString() << "13900000000" << QString();
    QTest::newRow("no file") << QString() << QString() << QString();
}

void TstStartup::reloginTakesPassword()
{
    QFETCH(QString, commandLinePassword);
    QFETCH(QString, storedPhone);
    QFETCH(QString, expected);

    if (!storedPhone.isNull())
        QVERIFY(CRestartPassword::write(storedPhone, QStringLiteral("stored")));
    CBusRecorder::install(QLatin1String(PLUGIN_ID_LOGIN));
    // Built from the command line and sent at once; the recorder was installed for the login
    // plug-in's id, so it keeps what goes there.
    CLoginCommand::send(CLoginCommand::fromArguments(
        {"/action:reloginAfterEnterpriseRegister", "/userPhone:13800000000", "/password:" + commandLinePassword}));

    const QVector<RecordedEvent> events = CBusRecorder::events();
    // One synchronous event whose payload is the phone and then the password; a missing password
    // arrives empty rather than null, and the file is gone in every row.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().messageId, 4206);
    QCOMPARE(events.first().async, false);
    const auto [phone, password] = CEventPayload::read<QString, QString>(events.first().payload);
    QCOMPARE(phone, QStringLiteral("13800000000"));
    QCOMPARE(password, expected.isNull() ? empty() : expected);
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
}

void TstStartup::loginCommandDropsStalePassword()
{
    QVERIFY(CRestartPassword::write(QStringLiteral("13800000000"), QStringLiteral("stale")));
    CBusRecorder::install(QLatin1String(PLUGIN_ID_LOGIN));
    // An ordinary start with no arguments sends one event and also deletes a stale password file,
    // so that file cannot serve a later relogin.
    CLoginCommand::send(CLoginCommand::fromArguments({}));

    QCOMPARE(CBusRecorder::events(4179).size(), 1);
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
}

ORVANE_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
