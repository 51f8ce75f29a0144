/*
 * Tests that CommonFun's static accessors forward to the CGlobalData installed with
 * CommonFun::setGlobalData, and that they fall back to fixed defaults when none is installed.
 * QtTest runs init before each test function and each data row, so every case starts from a new
 * CGlobalData linked to a new CServerSettings. cleanup detaches the global pointer before it
 * destroys either object. Each *_data slot builds a table that its paired slot reads back with
 * QFETCH. The last group checks standalone helpers: list membership, avatar names, clamping a
 * window onto the screen, and free disk space.
 */
#include "CGlobalData.h"
#include "CServerSettings.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "ProxyConfig.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

class TstGlobalaccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mucMaxMembers_data();
    void mucMaxMembers();

    void firstSkinReadStoresGreen();
    void setSkinOnlyOnceOneExists();
    void greenSkinValues_data();
    void greenSkinValues();

    void accountBeforeSignIn();
    void accountAfterSignIn();
    void enterpriseManagementFromTheOwnProfile();
    void withoutGlobalData();
    void forwardingReachesGlobalData();
    void currentMonthFromUserSettings();

    void separatedList_data();
    void separatedList();
    void systemAvatarName_data();
    void systemAvatarName();
    void keepPosOnScreen();
    void diskFreeSpace();

private:
    // Only diskFreeSpace uses this: it writes a real file and builds a path under rootPath that
    // does not exist.
    CTestEnvironment m_env;
    // Held by unique_ptr so that cleanup decides when each object is destroyed. m_data keeps only
    // a raw pointer to m_server.
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CServerSettings> m_server;
};

void TstGlobalaccess::init()
{
    m_data = std::make_unique<CGlobalData>();
    m_server = std::make_unique<CServerSettings>();
    // The settings object is attached before the global pointer is installed, so forwarding
    // setters such as setFileTransferMaxSize can always reach m_server.
    m_data->setServerSettings(m_server.get());
    CommonFun::setGlobalData(m_data.get());
}

void TstGlobalaccess::cleanup()
{
    // The global pointer is cleared first, so no CommonFun call can reach an object that is
    // already destroyed. m_data is then freed before m_server, so m_data never outlives the
    // settings it points to.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    m_server.reset();
}

// The expected limit follows this order: a nonzero maxUsers on a cached group comes first, then a
// nonzero server limit, then 1500. Example: room1 is cached with 0 and the server limit is 500, so
// the result is 500.
void TstGlobalaccess::mucMaxMembers_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<int>("cachedLimit"); // -1: the group is not cached
    QTest::addColumn<qint64>("serverLimit");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("empty jid, nothing known") << QString() << -1 << qint64(0) << qint64(1500);
    QTest::newRow("empty jid, server limit") << QString() << -1 << qint64(500) << qint64(500);
    QTest::newRow("cached group") << "room1" << 2000 << qint64(0) << qint64(2000);
    QTest::newRow("cached group wins over server") << "room1" << 2000 << qint64(500) << qint64(2000);
    QTest::newRow("cached group without limit") << "room1" << 0 << qint64(500) << qint64(500);
    QTest::newRow("cached group, no limit anywhere") << "room1" << 0 << qint64(0) << qint64(1500);
    QTest::newRow("unknown group, server limit") << "room2" << -1 << qint64(800) << qint64(800);
}

void TstGlobalaccess::mucMaxMembers()
{
    QFETCH(QString, jid);
    QFETCH(int, cachedLimit);
    QFETCH(qint64, serverLimit);
    QFETCH(qint64, expected);

    // Only rows with cachedLimit of 0 or more put the group into the cache. The -1 rows leave the
    // cache empty, so the lookup finds nothing for that jid.
    if (cachedLimit >= 0) {
        MucData muc;
        muc.roomJid = jid;
        muc.maxUsers = cachedLimit;
        CommonFun::updateMucs({{jid, muc}});
    }
    // Zero here means the server gives no limit. It is set after the cache so that both sources
    // are present before the read.
    CommonFun::setMucMaxMembers(serverLimit);
    QCOMPARE(CommonFun::getMucMaxMembers(jid), expected);
}

void TstGlobalaccess::firstSkinReadStoresGreen()
{
    QVERIFY(m_data->getSysUIData().isEmptyTheme());

    const SysUIData first = CommonFun::getSysUIData();
    QCOMPARE(first.packId, QStringLiteral("ThemeGreen"));
    QCOMPARE(first.getThemeColor(), QStringLiteral("#33af56"));
    QCOMPARE(m_data->getSysUIData().packId, QStringLiteral("ThemeGreen"));

    // Once a skin is stored it is handed out as it stands, not refilled.
    SysUIData chosen = m_data->getSysUIData();
    chosen.packId = QStringLiteral("pack7");
    chosen.themeColor = QStringLiteral("#123456");
    m_data->setSysUIData(chosen);
    const SysUIData second = CommonFun::getSysUIData();
    QCOMPARE(second.packId, QStringLiteral("pack7"));
    QCOMPARE(second.themeColor, QStringLiteral("#123456"));
}

// Setting a skin is ignored while no skin is stored. The first read stores the green default, and
// only after that does a set take effect.
void TstGlobalaccess::setSkinOnlyOnceOneExists()
{
    SysUIData blue;
    blue.packId = QStringLiteral("ThemeBlue");
    blue.themeColor = QStringLiteral("#2b83fd");
    blue.isPackTheme = true;
    blue.reservedFlag = true;

    CommonFun::setSysUIData(blue);
    QVERIFY(m_data->getSysUIData().isEmptyTheme());

    // This read is needed only for its side effect of storing the default, so that the next set is
    // accepted.
    CommonFun::getSysUIData();
    CommonFun::setSysUIData(blue);
    const SysUIData stored = m_data->getSysUIData();
    QCOMPARE(stored.packId, QStringLiteral("ThemeBlue"));
    QCOMPARE(stored.themeColor, QStringLiteral("#2b83fd"));
    QVERIFY(stored.isPackTheme);
    QVERIFY(stored.reservedFlag);
    // The whole record is replaced: what the new skin leaves empty is empty.
    QVERIFY(stored.messageIcon.isEmpty());
    QVERIFY(stored.checkBoxStyle.isEmpty());
}

// The actual values are computed here, in the data function, so each field becomes its own row and
// a failure names the field. Several style strings contain literal tab characters, and the
// comparison requires them to be exactly where they are.
void TstGlobalaccess::greenSkinValues_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    const SysUIData green = CommonFun::getDefaultSysUIData();
    QTest::newRow("theme folder") << green.themeName << "ThemeGreen";
    QTest::newRow("pack name untranslated") << green.packName << "ThemeGreen";
    QTest::newRow("accent between button colours") << green.themeAccentColor << "#33af56";
    QTest::newRow("unchecked text") << green.iconColor << "#7c7c7c";
    QTest::newRow("checked text") << green.iconSelectedColor << "#33af56";
    QTest::newRow("nail icon") << green.nailMsgButton << "Resources/NewThemes/ThemeGreen/nail_on.png";
    QTest::newRow("new application icon") << green.workBenchHoverIcon
                                           << "Resources/NewThemes/ThemeGreen/icon_appNew_hover.png";
    QTest::newRow("preview") << green.previewBG << "Resources/NewThemes/ColorGreen/bg_preview.png";
    QTest::newRow("left bubble") << green.leftBubbleImageStyle
                                 << "url(images/Bubbles/bg_chat_bubble_default_left_22_3_3_9.png) 22 3 3 9 fill "
                                    "stretch stretch";
    QTest::newRow("right bubble widths") << green.rightBubbleBorderWidths << "22px 9px 3px 3px";
    QTest::newRow("check box, with its tab")
        << green.checkBoxStyle
        << "QCheckBox{color:#333333;spacing: 10px;}\tQCheckBox::indicator{width: 16px;height: 16px;}"
           "QCheckBox::indicator:unchecked{border-image: url(Resources/images/icon/btn_checkbox_normal.png);}";
    QTest::newRow("check box disabled")
        << green.checkBoxDisabledStyle
        << "QCheckBox::indicator:disabled {border-image: url(Resources/images/icon/btn_checkbox_disable.png);"
           "color:#333333;}";
    QTest::newRow("radio button, tab before the brace")
        << green.radioButtonStyle
        << QStringLiteral("QRadioButton{font: 12px '微软雅黑';color:#333333;}QRadioButton::indicator{width: 16px;"
                          "height: 16px;}QRadioButton::indicator:unchecked{border-image: "
                          "url(Resources/images/icon/btn_radio_normal.png);\t}");
    // The green default has no screen background, so the getter returns an empty string.
    QTest::newRow("no screen background") << green.getScreenBgColor() << QString();
}

void TstGlobalaccess::greenSkinValues()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// With no user profile attached, the account getters return empty strings or false.
// setMyAccountText is dropped, so the text still reads back empty.
void TstGlobalaccess::accountBeforeSignIn()
{
    QCOMPARE(CommonFun::getMyJid(), QString());
    QCOMPARE(CommonFun::getMyDomain(), QString());
    QCOMPARE(CommonFun::getMyCompanyCode(), QString());
    QVERIFY(!CommonFun::getMyAccountFlag());
    QVERIFY(!CommonFun::getMyAccountFlag6());
    CommonFun::setMyAccountText(QStringLiteral("lost"));
    QCOMPARE(CommonFun::getMyAccountText(), QString());
}

void TstGlobalaccess::accountAfterSignIn()
{
    ProxyConfig account;
    account.jid = QStringLiteral("1001");
    account.domain = QStringLiteral("im.example");
    account.companyCode = QStringLiteral("C42");
    account.isAgent = true;
    account.accountFlag4 = true;
    m_data->setUserProfile(&account);

    QCOMPARE(CommonFun::getMyJid(), QStringLiteral("1001"));
    QCOMPARE(CommonFun::getMyDomain(), QStringLiteral("im.example"));
    QCOMPARE(CommonFun::getMyCompanyCode(), QStringLiteral("C42"));
    QVERIFY(CommonFun::getMyAccountFlag());
    // accountFlag3 is never set on this account, so its getter stays false while the flags that
    // were set read true.
    QVERIFY(!CommonFun::getMyAccountFlag3());
    QVERIFY(CommonFun::getMyAccountFlag4());
    CommonFun::setMyAccountText(QStringLiteral("note"));
    QCOMPARE(account.accountText, QStringLiteral("note"));
    QCOMPARE(CommonFun::getMyAccountText(), QStringLiteral("note"));
    // The profile is detached before `account` goes out of scope, so m_data is not left pointing
    // at a destroyed local.
    m_data->setUserProfile(nullptr);
}

// Only an administrator's own card opens the back office; a profile that
// has not arrived yet allows nothing.
void TstGlobalaccess::enterpriseManagementFromTheOwnProfile()
{
    QVERIFY(!CommonFun::canManageEnterprise());
    LoginUserData me;
    me.card.isAdmin = true;
    CommonFun::setMyData(me);
    QVERIFY(CommonFun::canManageEnterprise());
    me.card.isAdmin = false;
    CommonFun::setMyData(me);
    QVERIFY(!CommonFun::canManageEnterprise());

    me.card.isAdmin = true;
    CommonFun::setMyData(me);
    // Once the global data is detached, the answer is false even though the stored card still says
    // administrator. cleanup clears the pointer again, and that second clear has no further
    // effect.
    CommonFun::setGlobalData(nullptr);
    QVERIFY(!CommonFun::canManageEnterprise());
}

// With no global data, each getter returns a fixed fallback. The jid and cached MAC address are
// empty, the group limit is 1500, feature 7 counts as enabled, getPresence echoes the requested
// user id, and the skin is the green default. Setters are dropped, so isConnected stays false
// after setConnected(true).
void TstGlobalaccess::withoutGlobalData()
{
    CommonFun::setGlobalData(nullptr);
    QCOMPARE(CommonFun::getMyJid(), QString());
    QCOMPARE(CommonFun::getMucMaxMembers(QStringLiteral("room1")), qint64(1500));
    QVERIFY(CommonFun::isFeatureEnabled(7));
    QCOMPARE(CommonFun::getPresence(QStringLiteral("u1")).userId, QStringLiteral("u1"));
    QCOMPARE(CommonFun::getSysUIData().packId, QStringLiteral("ThemeGreen"));
    QCOMPARE(CommonFun::getCachedMacAddress(), QString());
    CommonFun::setConnected(true);
    QVERIFY(!CommonFun::isConnected());
}

// Each setter goes through CommonFun only. The file-size limit and the second flag are then read
// straight from m_server, which proves they travel along the link made in init.
void TstGlobalaccess::forwardingReachesGlobalData()
{
    CommonFun::setFileTransferMaxSize(4096);
    CommonFun::setServerFlag2(true);
    CommonFun::setConnected(true);
    CommonFun::setMyStatus(3);
    CommonFun::setFeatureList({{QStringLiteral("7"), QStringLiteral("0")}});
    CommonFun::addHeadImageJid(QStringLiteral("u9"));

    QCOMPARE(m_server->getFileTransferMaxSize(), qint64(4096));
    QCOMPARE(CommonFun::getFileTransferMaxSize(), qint64(4096));
    QVERIFY(m_server->getSecondFlag());
    QVERIFY(m_data->isConnected());
    QCOMPARE(CommonFun::getMyStatus(), 3);
    // Only agreement between the forwarding call and m_data is checked. No fixed value is asserted
    // for the feature list entry.
    QCOMPARE(CommonFun::isFeatureEnabled(7), m_data->isFeatureEnabled(7));
    QCOMPARE(CommonFun::getHeadImageJids(), QStringList{QStringLiteral("u9")});
}

// getCurrentMonth is empty until a CUserSetting is handed over. After that it returns the stored
// string unchanged.
void TstGlobalaccess::currentMonthFromUserSettings()
{
    QCOMPARE(CommonFun::getCurrentMonth(), QString());
    CUserSetting *setting = CUserSetting::getInstance();
    setting->setCurrentMonth(QStringLiteral("202402"));
    CommonFun::setUserSetting(setting);
    QCOMPARE(CommonFun::getCurrentMonth(), QStringLiteral("202402"));
}

// The list is split on the separator and each part is compared exactly: "b " does not match "b".
// The item is trimmed first, so " c " matches "c". Matching is case-sensitive, separators may be
// longer than one character, and a blank item or blank list never matches, even when the list has
// an empty part.
void TstGlobalaccess::separatedList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("expected");

    QTest::newRow("part with a blank") << "a,b ,c" << "," << "b" << false;
    QTest::newRow("item trimmed") << "a,b ,c" << "," << " c " << true;
    QTest::newRow("first part") << "a,b ,c" << "," << "a" << true;
    QTest::newRow("substring only") << "abc,d" << "," << "b" << false;
    QTest::newRow("case-sensitive") << "Abc,d" << "," << "abc" << false;
    QTest::newRow("longer separator") << "x##y" << "##" << "y" << true;
    QTest::newRow("blank item") << "a,,b" << "," << "  " << false;
    QTest::newRow("blank list") << "   " << "," << "a" << false;
}

void TstGlobalaccess::separatedList()
{
    QFETCH(QString, list);
    QFETCH(QString, separator);
    QFETCH(QString, item);
    QFETCH(bool, expected);
    QCOMPARE(CommonFun::isInSeparatedList(list, separator, item), expected);
}

// A name counts when it appears inside a shipped avatar name: "1.jpg" is accepted as a substring.
// Matching is case-sensitive. The empty string is rejected even though it is a substring of every
// name.
void TstGlobalaccess::systemAvatarName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");

    QTest::newRow("shipped") << "05.jpg" << true;
    QTest::newRow("lion") << "zqlion007.png" << true;
    QTest::newRow("substring of a shipped name") << "1.jpg" << true;
    QTest::newRow("not shipped") << "21.jpg" << false;
    QTest::newRow("case-sensitive") << "05.JPG" << false;
    QTest::newRow("empty") << "" << false;
}

void TstGlobalaccess::systemAvatarName()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(CommonFun::isSystemAvatarName(name), expected);
}

// The window is 300 by 200. The position is clamped so that 10 pixels stay on the available area.
// Off the left edge, x becomes 10 - 300 = -290. Above the top, y becomes 10 - 200 = -190. Past the
// far corner, each coordinate becomes the area size minus 10. A position already inside is left
// unchanged.
void TstGlobalaccess::keepPosOnScreen()
{
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QRect window(0, 0, 300, 200);

    QPoint leftOff(-500, 20);
    CommonFun::keepPosOnScreen(leftOff, window);
    QCOMPARE(leftOff, QPoint(-290, 20));

    QPoint aboveOff(40, -1000);
    CommonFun::keepPosOnScreen(aboveOff, window);
    QCOMPARE(aboveOff, QPoint(40, -190));

    QPoint farOff(area.width() + 500, area.height() + 500);
    CommonFun::keepPosOnScreen(farOff, window);
    QCOMPARE(farOff, QPoint(area.width() - 10, area.height() - 10));

    QPoint inside(100, 100);
    CommonFun::keepPosOnScreen(inside, window);
    QCOMPARE(inside, QPoint(100, 100));
}

// An existing file reports more than zero bytes free. A path whose folder does not exist, and an
// empty path, both report 0.
void TstGlobalaccess::diskFreeSpace()
{
    const QString file = m_env.writeFile(QStringLiteral("disk/a.txt"), "x");
    QVERIFY(CommonFun::getDiskFreeSpace(file) > 0);
    QCOMPARE(CommonFun::getDiskFreeSpace(m_env.rootPath() + QStringLiteral("/missing/folder/a.txt")), qint64(0));
    QCOMPARE(CommonFun::getDiskFreeSpace(QString()), qint64(0));
}

ORVANE_TEST_MAIN(TstGlobalaccess)
#include "tst_globalaccess.moc"
