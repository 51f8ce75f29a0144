/*
 * Tests the online upgrade check against a local HTTP server, first in parts (CVersionAnswerReader
 * reading the answer, CUpgradeDecision choosing notice and prompt, grey-release qualification),
 * then as whole upGrade checks. Tray, database and launcher services are replaced with recorders
 * that append to one shared journal, bus and main-program events are journalled beside them, and
 * ModalAnswerer answers each modal box from a queue and journals its kind. A test queues replies
 * and answers, calls runCheck, then compares the journal line by line. init points the upgrade URL
 * at the server and installs the recorders before each test; cleanup removes them.
 */
#include "BaseDialogEx.h"
#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CHttpSession.h"
#include "CMainProgramRecorder.h"
#include "CModifyConfigFile.h"
#include "CPassportLoginServer.h"
#include "CProgramHandOver.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUpgradeDecision.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CVersionAnswerReader.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "UpdateIsSearching.h"
#include "upGrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTextBrowser>
#include <QTimer>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// Path the check posts to; every reply and request lookup on the test server goes through it.
const char UpgradePath[] = "/center/clientVersion/check.do";
const char ClientVersion[] = "5.2.0.1";
// Value put in classdownurl, which readAnswer expects to be preferred over the other download
// keys.
const char SecureDownload[] = "https://dl.example.com/OrvaneIM-5.10.exe";

// What a check did, in order: the prompts it showed, the events the
// plug-ins got, and what the tray, the launcher and the databases were told.
QStringList &upgradeJournal()
{
    // A function-local static, so every recorder and the answerer append to one list; init clears
    // it before each test.
    static QStringList lines;
    return lines;
}

class UpgradeTray : public TrayServices
{
public:
    void hideTrayIcon() override { upgradeJournal() << QStringLiteral("tray hidden"); }
};

class UpgradeDatabase : public DatabaseServices
{
public:
    void closeAllDataBase() override { upgradeJournal() << QStringLiteral("close databases"); }
    void reopenUserDataBase() override { upgradeJournal() << QStringLiteral("reopen database"); }
};

// Starts programs for real when asked to (the stand-in updater), otherwise
// only pretends; notes the declined-version keys as the started program
// would find them.
class UpgradeLauncher : public LauncherServices
{
public:
    // Set false in init, so most tests only journal the start; true also runs the program through
    // the base class.
    bool real = false;
    QString keysAtStart;

    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Only the file name is journalled, so the expected line doesn't depend on the temporary
        // program folder.
        upgradeJournal() << QStringLiteral("start ") + QFileInfo(program).fileName();
        const QString path = CommonFun::getUserSetting()->getDataRootPath() + QStringLiteral("/allusers/usersInfo.ini");
        QSettings keys(path, QSettings::IniFormat);
        keysAtStart = keys.value(QStringLiteral("/nowayTip/ischeaked")).toString() + QLatin1Char(' ')
            + keys.value(QStringLiteral("/noTipVersion/versionNum")).toString();
        // Reports success without starting anything unless real is set.
        return real ? LauncherServices::startDetached(program, arguments) : true;
    }
    void quit() override { upgradeJournal() << QStringLiteral("quit"); }
};

// The prompt or box a text belongs to.
QString kindOfPrompt(const QString &text, bool checkBox)
{
    // Keys are translated with the English translator installed in initTestCase and looked for
    // inside the dialog text; the first kind that matches wins, so their order matters.
    const QList<QPair<const char *, const char *>> kinds{
        {"versionupdated", "up-to-date box"},
        {"versionqueryfailed", "query-failed box"},
        {"verLowForceUpgrade", "forced prompt"},
        {"versiondetectedfailed", "network error box"},
        {"connectupdateservererror", "no-connection box"},
        {"updateAddressNotSecure", "insecure address notice"},
    };
    for (const auto &kind : kinds) {
        // Long texts come back wrapped onto several lines.
        if (text.simplified().contains(QObject::tr(kind.first).simplified()))
            return QLatin1String(kind.second);
    }
    // The new-version prompt is told apart from its no-remind variant only by whether the check
    // box is visible.
    if (text.startsWith(QObject::tr("checkedNewVersion")))
        return checkBox ? QStringLiteral("new-version prompt with no-remind box") : QStringLiteral("new-version prompt");
    // Matches the start-failure text with the updater's name filled in through arg().
    if (text.contains(QObject::tr("startProgramFailed").arg(CProgramHandOver::Updater)))
        return QStringLiteral("start failed notice");
    // Any other text lands in the journal as is, so a failing comparison shows the unexpected
    // prompt.
    return QStringLiteral("unknown prompt: ") + text;
}

// Answers every modal dialog as it comes up, with the next of the queued
// answers ("close" when none is left), and writes down which one it was.
class ModalAnswerer : public QObject
{
public:
    ModalAnswerer()
    {
        // A zero interval fires on every pass of the event loop, so the timer still runs inside a
        // modal dialog's own loop and can answer it.
        m_poll.setInterval(0);
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswerer::answerActive);
    }
    void start() { m_poll.start(); }
    void stop()
    {
        m_poll.stop();
        // Leftover answers and the last text are dropped so the next test starts with an empty
        // queue.
        answers.clear();
        lastText.clear();
    }

    // Queued answers, taken from the front: an answer starting with tick ticks the check box
    // first, one ending in accept presses OK, anything else closes.
    QStringList answers;
    // Combined text of the most recent dialog, for tests that check what the prompt said.
    QString lastText;

private:
    void answerActive()
    {
        auto *dialog = qobject_cast<BaseDialogEx *>(QApplication::activeModalWidget());
        // Nothing to do while no BaseDialogEx is the active modal widget or it isn't shown yet;
        // the poll tries again on the next pass.
        if (!dialog || !dialog->isVisible())
            return;
        auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("m_checkBox"));
        // Reads both the text browser and the content label, since a box may put its message in
        // either.
        const QString text = dialog->findChild<QTextBrowser *>(QStringLiteral("m_textBrowserTipString"))->toPlainText()
            + dialog->findChild<QLabel *>(QStringLiteral("m_labContent"))->text();
        lastText = text;
        upgradeJournal() << kindOfPrompt(text, check->isVisibleTo(dialog));
        // With the queue empty the default is close, so boxes no test planned for are dismissed
        // and the check can finish.
        const QString answer = answers.isEmpty() ? QStringLiteral("close") : answers.takeFirst();
        if (answer.startsWith(QLatin1String("tick")))
            check->setChecked(true);
        // Invoked by slot name through the meta-object system, so it runs the same path as the
        // dialog's own OK and close handling.
        QMetaObject::invokeMethod(dialog, answer.endsWith(QLatin1String("accept")) ? "slot_Ok" : "slot_Close");
    }

    QTimer m_poll;
};

// Builds a compact answer with all three download keys filled with different addresses, so tests
// can see which one was chosen; isupdate Y marks a forced upgrade, N (the default) a normal one.
QByteArray answerJson(const QString &code, const QString &version, const QString &isupdate = QStringLiteral("N"))
{
    const QJsonObject answer{{QStringLiteral("code"), code},
                             {QStringLiteral("versionNo"), version},
                             {QStringLiteral("isupdate"), isupdate},
                             {QStringLiteral("changeLog"), QStringLiteral("1. faster\n2. safer")},
                             {QStringLiteral("url"), QStringLiteral("https://dl.example.com/plain.exe")},
                             {QStringLiteral("classdownurl"), QLatin1String(SecureDownload)},
                             {QStringLiteral("districtUrl"), QStringLiteral("https://district.example.com/d.exe")},
                             {QStringLiteral("imName"), QStringLiteral("OrvaneIM")}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QByteArray grayAnswerJson(const QString &grayVersion, const QString &grayUrl)
{
    // Starts from a code 0 answer at the client's own version, so the main release is never newer,
    // then adds a grayRelease object.
    QJsonObject answer = QJsonDocument::fromJson(answerJson(QStringLiteral("0"), QLatin1String(ClientVersion))).object();
    // The grey object's classdownUrl is empty, so the grey download address readAnswer expects is
    // its districtUrl, ahead of its url.
    answer.insert(QStringLiteral("grayRelease"),
                  QJsonObject{{QStringLiteral("versionNo"), grayVersion},
                              {QStringLiteral("imName"), QStringLiteral("OrvaneIM-gray")},
                              {QStringLiteral("url"), grayUrl},
                              {QStringLiteral("classdownUrl"), QString()},
                              {QStringLiteral("districtUrl"), QStringLiteral("https://district.example.com/g.exe")},
                              {QStringLiteral("changeLog"), QStringLiteral("grey notes")}});
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

using Decision = CUpgradeDecision;

} // namespace

// Lets Reply values go into QTest data columns, which need a registered metatype.
Q_DECLARE_METATYPE(CTestHttpServer::Reply)

// The online upgrade check against a loopback version service: the answer's
// reading, the decision what to show and whom to tell, the declined-version
// keys and the hand-over to the updater (a stand-in program).
class TstUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readAnswer_data();
    void readAnswer();
    void decision_data();
    void decision();
    void grayQualifies_data();
    void grayQualifies();

    void requestCarriesTheFormAndPublishesTheVersion();
    void answersEndInPromptsAndNotices_data();
    void answersEndInPromptsAndNotices();
    void failuresShowOneBoxOnlyWhenAsked_data();
    void failuresShowOneBoxOnlyWhenAsked();
    void refusedConnectionShowsOneBoxOnlyWhenAsked_data();
    void refusedConnectionShowsOneBoxOnlyWhenAsked();
    void expiredSignOnStopsTheSearchWindow_data();
    void expiredSignOnStopsTheSearchWindow();
    void certificateIsVerified();
    void grayReleaseIsStoredAndChecked_data();
    void grayReleaseIsStoredAndChecked();
    void declinedVersionIsRememberedForAutomaticChecks();
    void acceptedUpgradeStartsTheUpdaterAndQuits_data();
    void acceptedUpgradeStartsTheUpdaterAndQuits();
    void failedUpdaterStartKeepsTheProgramRunning();
    void insecureDownloadAddressIsNotHandedOver_data();
    void insecureDownloadAddressIsNotHandedOver();

private:
    // Runs one check to its end; the journal holds what it did.
    void runCheck(upGrade &checker, bool manual);
    QString usersInfoPath() const;
    void writeUsersInfo(const QVariantMap &values) const;
    QString readUsersInfo(const QString &key) const;
    void useUpgradeUrl(const QString &url);

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CTestHttpServer m_server;
    ModalAnswerer m_answerer;
    UpgradeTray m_tray;
    UpgradeDatabase m_database;
    UpgradeLauncher m_launcher;
    std::unique_ptr<CMainProgramRecorder> m_mainProgram;
    QTemporaryDir m_programs;
    CTestTranslation m_english;
};

void TstUpgrade::initTestCase()
{
    // Stops the whole run if the temporary environment couldn't be set up.
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // One signed-in user for all tests; init publishes it again before each one.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    QVERIFY(m_server.start());
    QVERIFY(m_programs.isValid());
    // The prompts are told apart by their texts, as the user reads them.
    QVERIFY(m_english.install(QStringLiteral("en")));
}

void TstUpgrade::cleanupTestCase()
{
    m_server.stop();
    CUrlInfo::setFilePath(QString());
    m_user.reset();
}

void TstUpgrade::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    // A hand-over stops the configuration writer; each test starts with one.
    if (!m_user->globalData()->getModifyConfigFile())
        m_user->globalData()->setModifyConfigFile(new CModifyConfigFile);
    // Each test starts without stored declined-version keys.
    QFile::remove(usersInfoPath());
    // Points the upgrade URL at the local server; the refused-connection and certificate tests
    // replace it, and the next init restores it.
    useUpgradeUrl(m_server.url(QLatin1String(UpgradePath)));
    m_server.clearReplies();
    m_server.clearRequests();
    upgradeJournal().clear();
    // The launcher only pretends unless a test turns real on.
    m_launcher.real = false;
    m_launcher.keysAtStart.clear();
    // Installs the recorders as the services, so hiding the tray, closing or reopening databases,
    // starting programs and quitting only add journal lines.
    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.launcher.setObject(&m_launcher);
    services.database.setObject(&m_database);
    // Programs are looked up in a temporary folder, empty unless a test copies a program in.
    CProgramHandOver::setProgramFolder(m_programs.path());

    // Records events sent on the login and contacts buses.
    const auto recorders = CBusRecorder::installEach({BusGuids::login, BusGuids::contacts});
    auto journalEvent = [](BaseEvent *event) {
        QString line = QStringLiteral("event %1").arg(event->getMessageId());
        // Event 4100 also journals its payload, compared with the encoding of true, so its line
        // ends in true or false; other events journal only their id.
        if (event->getMessageId() == 4100)
            line += event->getPayload() == CEventPayload::write(true) ? QStringLiteral(" true") : QStringLiteral(" false");
        upgradeJournal() << line;
    };
    for (CBusRecorder *recorder : recorders)
        recorder->onEvent = journalEvent;
    // Recreated for each test and dropped in cleanup, with the same journalling handler as the bus
    // recorders.
    m_mainProgram = std::make_unique<CMainProgramRecorder>();
    m_mainProgram->onEvent = journalEvent;
    // Runs for the whole test, so any box shown during a check is answered.
    m_answerer.start();
}

void TstUpgrade::cleanup()
{
    // Stopped first so no leftover answers reach a dialog shown during teardown.
    m_answerer.stop();
    m_mainProgram.reset();
    CBusRecorder::reset();
    CProgramHandOver::setProgramFolder(QString());
    // Emptied and recreated so an updater copied by one test doesn't carry over.
    QDir(m_programs.path()).removeRecursively();
    QDir().mkpath(m_programs.path());
    // Resets the shell services by assigning a fresh default object, which drops the launcher and
    // database recorders.
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    // Removes the output path set by the hand-over test.
    qunsetenv("ORVANE_FAKE_PROGRAM_OUT");
    dpiResetFactor();
}

QString TstUpgrade::usersInfoPath() const
{
    return m_user->userSetting()->getDataRootPath() + QStringLiteral("/allusers/usersInfo.ini");
}

void TstUpgrade::writeUsersInfo(const QVariantMap &values) const
{
    QSettings settings(usersInfoPath(), QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

QString TstUpgrade::readUsersInfo(const QString &key) const
{
    // Waits for the configuration writer's queued writes, when a writer exists, so the file read
    // next holds what the check stored.
    if (CModifyConfigFile *writer = CommonFun::getModifyConfigFile())
        writer->waitForPendingWrites();
    return QSettings(usersInfoPath(), QSettings::IniFormat).value(key).toString();
}

void TstUpgrade::useUpgradeUrl(const QString &url)
{
    // Writes an allurl.ini whose upgrade section holds theurl, and makes CUrlInfo read that file.
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), "[upgrade]\ntheurl=" + url.toUtf8() + "\n"));
}

void TstUpgrade::runCheck(upGrade &checker, bool manual)
{
    // Spy made before the check starts, so a finish signalled during connectToServer isn't missed.
    QSignalSpy finished(&checker, &upGrade::signal_checkFinished);
    // All three settings follow manual: a manual check shows the searching window, and
    // connectToServer gets the opposite flag.
    checker.setManualCheck(manual);
    checker.setShowSearching(manual);
    checker.connectToServer(!manual);
    // Up to 15 s; the time-out rows set a 300 ms limit so they end well inside it.
    QVERIFY(finished.wait(15000));
    // The grey check is posted to the main program.
    CBusRecorder::deliverPosted();
}

// ---- Reading the answer ------------------------------------------------------

void TstUpgrade::readAnswer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("gray");
    QTest::addColumn<QString>("grayDownload");

    // In a full answer classdownurl is chosen over districtUrl and url as the download address.
    QTest::newRow("full answer") << answerJson(QStringLiteral("0"), QStringLiteral("5.10.0.0")) << true << "0"
                                 << "5.10.0.0" << SecureDownload << false << "";
    // Without classdownurl, districtUrl is chosen over url.
    QTest::newRow("district before url")
        << QByteArray(R"({"code":"0","versionNo":"5.3","districtUrl":"https://d/x","url":"https://u/x"})") << true
        << "0" << "5.3" << "https://d/x" << false << "";
    // A null classdownurl counts as missing, so url is used.
    QTest::newRow("url last") << QByteArray(R"({"code":"0","url":"https://u/x","classdownurl":null})") << true << "0"
                              << "" << "https://u/x" << false << "";
    // Numbers and booleans are read as text, e.g. code 1000 becomes the text 1000 and versionNo 5
    // the text 5; an extra key holding text doesn't stop the read.
    QTest::newRow("numbers and flags read as text")
        << QByteArray(R"({"code":1000,"versionNo":5,"isupdate":true,"versionSize":"big"})") << true << "1000" << "5"
        << "" << false << "";
    // An empty object is readable and leaves every field empty, overwriting the code set before
    // the read.
    QTest::newRow("missing keys are empty") << QByteArray("{}") << true << "" << "" << "" << false << "";
    // JSON with block and line comments is still read.
    QTest::newRow("comments are allowed")
        << QByteArray("/* staged */ {\"code\":\"0\", // newest\n \"versionNo\":\"5.3\"}") << true << "0" << "5.3" << ""
        << false << "";
    // A null grayRelease counts as no grey release.
    QTest::newRow("grey release null") << QByteArray(R"({"code":"0","grayRelease":null})") << true << "0" << "" << ""
                                       << false << "";
    QTest::newRow("grey release, district first")
        << grayAnswerJson(QStringLiteral("5.2.0.2"), QStringLiteral("https://u/g")) << true << "0" << ClientVersion
        << SecureDownload << true << "https://district.example.com/g.exe";
    // A grayRelease that isn't an object, or a grey text key holding an object, makes the whole
    // answer unreadable and leaves every field empty.
    QTest::newRow("grey release no object") << QByteArray(R"({"code":"0","grayRelease":"5.3"})") << false << "" << ""
                                            << "" << false << "";
    QTest::newRow("grey text holds an object")
        << QByteArray(R"({"code":"0","grayRelease":{"url":{"a":1}}})") << false << "" << "" << "" << false << "";
    // A text key holding an array or an object also fails the read.
    QTest::newRow("text key holds an array") << QByteArray(R"({"code":"0","versionNo":["5.3"]})") << false << ""
                                             << "" << "" << false << "";
    QTest::newRow("text key holds an object") << QByteArray(R"({"code":{"v":0}})") << false << "" << "" << ""
                                              << false << "";
    // The root must be an object: arrays, bare text, cut-off JSON and HTML all fail.
    QTest::newRow("root is an array") << QByteArray(R"(["code","0"])") << false << "" << "" << "" << false << "";
    QTest::newRow("root is text") << QByteArray(R"("0")") << false << "" << "" << "" << false << "";
    QTest::newRow("cut off") << QByteArray(R"({"code":"0","versionNo":"5.3)") << false << "" << "" << "" << false
                             << "";
    QTest::newRow("html error page") << QByteArray("<html>502</html>") << false << "" << "" << "" << false << "";
}

void TstUpgrade::readAnswer()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    QFETCH(QString, code);
    QFETCH(QString, version);
    QFETCH(QString, download);
    QFETCH(bool, gray);
    QFETCH(QString, grayDownload);

    VersionAnswerData answer;
    // Pre-filled so the rows show every read overwrites it: failed rows expect it empty.
    answer.code = QStringLiteral("left from before");
    QCOMPARE(CVersionAnswerReader::read(text, &answer), readable);
    QCOMPARE(answer.code, code);
    QCOMPARE(answer.versionNo, version);
    QCOMPARE(CVersionAnswerReader::downloadAddress(answer), download);
    QCOMPARE(answer.hasGrayRelease, gray);
    QCOMPARE(CVersionAnswerReader::grayDownloadAddress(answer), grayDownload);
}

// ---- The decision ----------------------------------------------------------------

void TstUpgrade::decision_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("declined");
    QTest::addColumn<bool>("gray");
    QTest::addColumn<int>("notice");
    QTest::addColumn<int>("prompt");
    QTest::addColumn<bool>("noRemindBox");
    QTest::addColumn<bool>("grayCheck");

    // Short names keep the rows readable: m and a mark manual and automatic checks.
    const int answered = Decision::Answered;
    const bool m = true;
    const bool a = false;
    const int none = Decision::NoNotice;
    const int up = Decision::NoticeUpgrading;
    const int notUp = Decision::NoticeNotUpgrading;
    // Client 5.2.0.1 throughout.
    QTest::newRow("manual, same version") << m << answered << "0" << "5.2.0.1" << false << false << false << none
                                          << int(Decision::UpToDateBox) << false << false;
    // Columns after the version are forced, declined and gray, then the expected notice, prompt,
    // no-remind box and grey check; a manual check never gets a notice in any row.
    QTest::newRow("manual, same version, grey") << m << answered << "0" << "5.2.0.1" << false << false << true
                                                << none << int(Decision::UpToDateBox) << false << true;
    // An automatic check with nothing newer sends the not-upgrading notice and shows no prompt;
    // with code 0 and the same version it doesn't ask for the grey check, unlike the manual row
    // above.
    QTest::newRow("automatic, same version, grey") << a << answered << "0" << "5.2.0.1" << false << false << true
                                                   << notUp << int(Decision::NoPrompt) << false << false;
    QTest::newRow("manual, older") << m << answered << "0" << "5.1.9.9" << false << false << false << none
                                   << int(Decision::UpToDateBox) << false << false;
    QTest::newRow("manual, shorter and older") << m << answered << "0" << "5.2.0" << false << false << false << none
                                               << int(Decision::UpToDateBox) << false << false;
    QTest::newRow("automatic, shorter and older") << a << answered << "0" << "5.2.0" << false << false << false
                                                  << notUp << int(Decision::NoPrompt) << false << false;
    QTest::newRow("manual, longer but equal") << m << answered << "0" << "5.2.0.1.0" << false << false << false
                                              << none << int(Decision::UpToDateBox) << false << false;
    QTest::newRow("manual, numbers not text") << m << answered << "0" << "5.10.0.0" << false << false << false
                                              << none << int(Decision::NewVersionPrompt) << false << false;
    // Only an automatic new-version prompt carries the no-remind box.
    QTest::newRow("automatic, numbers not text") << a << answered << "0" << "5.10.0.0" << false << false << false
                                                 << up << int(Decision::NewVersionPrompt) << true << false;
    QTest::newRow("automatic, longer and newer") << a << answered << "0" << "5.2.0.1.1" << false << false << false
                                                 << up << int(Decision::NewVersionPrompt) << true << false;
    // A declined version keeps an automatic check quiet, yet the grey check is still asked for.
    QTest::newRow("automatic, declined, grey") << a << answered << "0" << "5.10.0.0" << false << true << true
                                               << notUp << int(Decision::NoPrompt) << false << true;
    // A manual check offers a declined version again.
    QTest::newRow("manual, declined offered again") << m << answered << "0" << "5.10.0.0" << false << true << false
                                                    << none << int(Decision::NewVersionPrompt) << false << false;
    QTest::newRow("manual, forced") << m << answered << "0" << "5.10.0.0" << true << false << false << none
                                    << int(Decision::ForcedUpgradePrompt) << false << false;
    // Forced upgrades ignore the declined flag and are prompted even at the same version.
    QTest::newRow("automatic, forced ignores declined") << a << answered << "0" << "5.10.0.0" << true << true
                                                        << true << up << int(Decision::ForcedUpgradePrompt) << false
                                                        << false;
    QTest::newRow("automatic, forced same version") << a << answered << "0" << "5.2.0.1" << true << false << false
                                                    << up << int(Decision::ForcedUpgradePrompt) << false << false;
    QTest::newRow("manual, nothing newer, grey") << m << answered << "1000" << "" << false << false << true << none
                                                 << int(Decision::UpToDateBox) << false << true;
    QTest::newRow("automatic, nothing newer, grey") << a << answered << "1000" << "" << false << false << true
                                                    << notUp << int(Decision::NoPrompt) << false << true;
    // Code 1000 outweighs the forced flag: no prompt, only the not-upgrading notice.
    QTest::newRow("automatic, nothing newer but forced: one notice")
        << a << answered << "1000" << "5.10.0.0" << true << false << false << notUp << int(Decision::NoPrompt)
        << false << false;
    // Codes other than 0 and 1000 (here 7, or none) give the query-failed box when manual and only
    // the notice when automatic, and never the grey check.
    QTest::newRow("manual, other code") << m << answered << "7" << "5.10.0.0" << false << false << true << none
                                        << int(Decision::QueryFailedBox) << false << false;
    QTest::newRow("automatic, no code") << a << answered << "" << "5.10.0.0" << true << false << true << notUp
                                        << int(Decision::NoPrompt) << false << false;
    // Unreadable and missing answers get no prompt from the decision; an automatic check still
    // gets the notice.
    QTest::newRow("manual, unreadable") << m << int(Decision::Unreadable) << "" << "" << false << false << false
                                        << none << int(Decision::NoPrompt) << false << false;
    QTest::newRow("automatic, unreadable") << a << int(Decision::Unreadable) << "" << "" << false << false << false
                                           << notUp << int(Decision::NoPrompt) << false << false;
    QTest::newRow("manual, no answer") << m << int(Decision::NoAnswer) << "" << "" << false << false << false << none
                                       << int(Decision::NoPrompt) << false << false;
    QTest::newRow("automatic, no answer") << a << int(Decision::NoAnswer) << "" << "" << false << false << false
                                          << notUp << int(Decision::NoPrompt) << false << false;
}

void TstUpgrade::decision()
{
    QFETCH(bool, manual);
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, version);
    QFETCH(bool, forced);
    QFETCH(bool, declined);
    QFETCH(bool, gray);
    QFETCH(int, notice);
    QFETCH(int, prompt);
    QFETCH(bool, noRemindBox);
    QFETCH(bool, grayCheck);

    Decision::AnswerData answer;
    answer.manual = manual;
    answer.kind = Decision::AnswerKind(kind);
    answer.code = code;
    answer.answerVersion = version;
    answer.clientVersion = QLatin1String(ClientVersion);
    answer.forced = forced;
    answer.declined = declined;
    answer.gray = gray;
    const Decision::StepsData steps = Decision::decide(answer);
    QCOMPARE(int(steps.notice), notice);
    QCOMPARE(int(steps.prompt), prompt);
    QCOMPARE(steps.noRemindBox, noRemindBox);
    QCOMPARE(steps.grayCheck, grayCheck);
}

void TstUpgrade::grayQualifies_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("grayVersion");
    QTest::addColumn<bool>("declined");
    QTest::addColumn<bool>("qualifies");

    const QString url = QStringLiteral("https://dl.example.com/g.exe");
    QTest::newRow("newer") << url << "5.2.0.2" << false << true;
    QTest::newRow("newer by an extra part") << url << "5.2.0.1.1" << false << true;
    QTest::newRow("older, the second part decides") << url << "5.1.9.9" << false << false;
    QTest::newRow("same") << url << "5.2.0.1" << false << false;
    QTest::newRow("same, shorter") << url << "5.2.0.1.0" << false << false;
    QTest::newRow("declined") << url << "5.2.0.2" << true << false;
    QTest::newRow("no address") << "" << "5.2.0.2" << false << false;
}

void TstUpgrade::grayQualifies()
{
    QFETCH(QString, url);
    QFETCH(QString, grayVersion);
    QFETCH(bool, declined);
    QFETCH(bool, qualifies);
    QCOMPARE(Decision::grayQualifies(url, grayVersion, QLatin1String(ClientVersion), declined), qualifies);
}

// ---- Against the version service -----------------------------------------------

void TstUpgrade::requestCarriesTheFormAndPublishesTheVersion()
{
    m_server.setReply(QLatin1String(UpgradePath),
                      CTestHttpServer::Reply::json(answerJson(QStringLiteral("0"), QStringLiteral("5.1.0.0"))));
    // The auth id lets the request's cookie be checked; the server object lives on this stack, so
    // it is unset right after the check.
    CPassportLoginServer passport;
    passport.setImAuthId(QStringLiteral("auth-1"));
    m_user->globalData()->setPassportLoginServer(&passport);
    upGrade checker;
    QSignalSpy published(MainSignalSender::instance(), &MainSignalSender::signal_receiveNewVersion);
    // An automatic check, so no searching window and no boxes are expected.
    runCheck(checker, false);
    m_user->globalData()->setPassportLoginServer(nullptr);

    const QList<CTestHttpServer::Request> requests = m_server.requests(QLatin1String(UpgradePath));
    QCOMPARE(requests.size(), 1);
    const CTestHttpServer::Request &request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    // The form fields must come in this order with these values; ip is whatever CommonFun reports
    // for this machine.
    const QList<QPair<QString, QString>> expected{{QStringLiteral("platformId"), QStringLiteral("PC")},
                                                  {QStringLiteral("usId"), QStringLiteral("orvane")},
                                                  {QStringLiteral("versionNo"), QLatin1String(ClientVersion)},
                                                  {QStringLiteral("ip"), CommonFun::getLocalIpAddress()}};
    QCOMPARE(request.formFields(), expected);
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-1"));
    // After the check the user settings hold both the client's version and the answer's version,
    // and the new version is announced once.
    QCOMPARE(m_user->userSetting()->getClientVersion(), QLatin1String(ClientVersion));
    QCOMPARE(m_user->userSetting()->getServerVersion(), QStringLiteral("5.1.0.0"));
    QCOMPARE(published.size(), 1);
}

void TstUpgrade::answersEndInPromptsAndNotices_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("journal");

    const QString zero = QStringLiteral("0");
    // Each journal lists, in order, the boxes the answerer saw and the bus events delivered.
    QTest::newRow("manual, same version") << true << answerJson(zero, ClientVersion) << QStringList{"up-to-date box"};
    QTest::newRow("automatic, same version") << false << answerJson(zero, ClientVersion)
                                             << QStringList{"event 4100 false"};
    QTest::newRow("manual, 5.2.0 is older") << true << answerJson(zero, "5.2.0") << QStringList{"up-to-date box"};
    QTest::newRow("automatic, 5.2.0 is older") << false << answerJson(zero, "5.2.0")
                                               << QStringList{"event 4100 false"};
    QTest::newRow("manual, 5.10.0.0 is newer") << true << answerJson(zero, "5.10.0.0")
                                               << QStringList{"new-version prompt"};
    // An automatic check sends event 4100 before any prompt; its payload is true only when a
    // new-version or forced prompt follows.
    QTest::newRow("automatic, 5.10.0.0 is newer")
        << false << answerJson(zero, "5.10.0.0")
        << QStringList{"event 4100 true", "new-version prompt with no-remind box"};
    QTest::newRow("automatic, forced") << false << answerJson(zero, "5.10.0.0", "Y")
                                       << QStringList{"event 4100 true", "forced prompt"};
    QTest::newRow("manual, forced") << true << answerJson(zero, "5.10.0.0", "Y") << QStringList{"forced prompt"};
    QTest::newRow("manual, nothing newer") << true << answerJson("1000", "") << QStringList{"up-to-date box"};
    QTest::newRow("automatic, nothing newer but forced")
        << false << answerJson("1000", "5.10.0.0", "Y") << QStringList{"event 4100 false"};
    QTest::newRow("manual, refused") << true << answerJson("-1", "") << QStringList{"query-failed box"};
    QTest::newRow("automatic, refused") << false << answerJson("-1", "") << QStringList{"event 4100 false"};
    // A manual check on an unreadable answer shows nothing at all, while an automatic one still
    // sends the false event.
    QTest::newRow("manual, unreadable") << true << QByteArray("{\"code\":") << QStringList{};
    QTest::newRow("automatic, unreadable") << false << QByteArray("[]") << QStringList{"event 4100 false"};
}

void TstUpgrade::answersEndInPromptsAndNotices()
{
    QFETCH(bool, manual);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, journal);

    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answer));
    upGrade checker;
    runCheck(checker, manual);
    QCOMPARE(upgradeJournal(), journal);
    // After the check no prompt stays open, and a manual check's searching window is hidden again.
    QVERIFY(!checker.isPromptShowing());
    if (manual)
        QVERIFY(!checker.findChild<UpdateIsSearching *>()->isVisible());
}

void TstUpgrade::failuresShowOneBoxOnlyWhenAsked_data()
{
    QTest::addColumn<CTestHttpServer::Reply>("reply");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("journal");

    CTestHttpServer::Reply late = CTestHttpServer::Reply::json(answerJson("0", "5.10.0.0"));
    // Delayed far past the 300 ms time-out set below, so the check gives up before the reply
    // comes.
    late.delayMs = 5000;
    // An empty body ends like the time-out, in the no-connection box.
    const CTestHttpServer::Reply empty = CTestHttpServer::Reply::json(QByteArray());
    // An HTTP 503 or a dropped connection ends in the network error box instead.
    const CTestHttpServer::Reply failing = CTestHttpServer::Reply::text("busy", 503);
    const CTestHttpServer::Reply dropped = CTestHttpServer::Reply::dropped();
    QTest::newRow("manual, past the time-out") << late << true << QStringList{"no-connection box"};
    QTest::newRow("automatic, past the time-out") << late << false << QStringList{"event 4100 false"};
    QTest::newRow("manual, empty answer") << empty << true << QStringList{"no-connection box"};
    QTest::newRow("automatic, empty answer") << empty << false << QStringList{"event 4100 false"};
    QTest::newRow("manual, server error") << failing << true << QStringList{"network error box"};
    QTest::newRow("manual, dropped") << dropped << true << QStringList{"network error box"};
    QTest::newRow("automatic, dropped") << dropped << false << QStringList{"event 4100 false"};
}

void TstUpgrade::failuresShowOneBoxOnlyWhenAsked()
{
    QFETCH(CTestHttpServer::Reply, reply);
    QFETCH(bool, manual);
    QFETCH(QStringList, journal);

    m_server.setReply(QLatin1String(UpgradePath), reply);
    upGrade checker;
    checker.setTimeout(300);
    runCheck(checker, manual);
    QCOMPARE(upgradeJournal(), journal);
    if (manual)
        QVERIFY(!checker.findChild<UpdateIsSearching *>()->isVisible());
    // Releases any reply still held back by its delay before the next test.
    m_server.releaseStalls();
}

void TstUpgrade::refusedConnectionShowsOneBoxOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("journal");

    QTest::newRow("manual") << true << QStringList{"network error box"};
    QTest::newRow("automatic") << false << QStringList{"event 4100 false"};
}

void TstUpgrade::refusedConnectionShowsOneBoxOnlyWhenAsked()
{
    QFETCH(bool, manual);
    QFETCH(QStringList, journal);

    // A port that was just given up: nothing listens there.
    QTcpServer gone;
    // Listening on port 0 picks a free port; closing it right after leaves a port where connecting
    // is refused, which ends in the network error box.
    QVERIFY(gone.listen(QHostAddress::LocalHost));
    useUpgradeUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(gone.serverPort()).arg(QLatin1String(UpgradePath)));
    gone.close();
    upGrade checker;
    runCheck(checker, manual);
    QCOMPARE(upgradeJournal(), journal);
    if (manual)
        QVERIFY(!checker.findChild<UpdateIsSearching *>()->isVisible());
}

void TstUpgrade::expiredSignOnStopsTheSearchWindow_data()
{
    QTest::addColumn<CTestHttpServer::Reply>("reply");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("journal");

    // Either a passport.login.flag header of true or status 480 ends the check without any box; an
    // automatic check still sends the false event.
    const CTestHttpServer::Reply flagged = CTestHttpServer::Reply::json(answerJson("0", "5.10.0.0"))
                                               .withHeader("passport.login.flag", "true");
    const CTestHttpServer::Reply status480 = CTestHttpServer::Reply::text("", 480);
    QTest::newRow("manual, sign-on flag") << flagged << true << QStringList{};
    QTest::newRow("automatic, sign-on flag") << flagged << false << QStringList{"event 4100 false"};
    QTest::newRow("manual, status 480") << status480 << true << QStringList{};
    QTest::newRow("automatic, status 480") << status480 << false << QStringList{"event 4100 false"};
}

void TstUpgrade::expiredSignOnStopsTheSearchWindow()
{
    QFETCH(CTestHttpServer::Reply, reply);
    QFETCH(bool, manual);
    QFETCH(QStringList, journal);

    m_server.setReply(QLatin1String(UpgradePath), reply);
    upGrade checker;
    QSignalSpy finished(&checker, &upGrade::signal_checkFinished);
    checker.setManualCheck(manual);
    checker.setShowSearching(manual);
    checker.connectToServer(!manual);
    // Checked while the request is still pending, since the window hides again once the check
    // finishes.
    if (manual) {
        const UpdateIsSearching *searching = checker.findChild<UpdateIsSearching *>();
        QVERIFY(searching->isVisible());
        // In the middle of the screen, not where the hidden checker's corner is.
        QCOMPARE(searching->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    }
    QVERIFY(finished.wait(15000));
    CBusRecorder::deliverPosted();
    QCOMPARE(upgradeJournal(), journal);
    if (manual)
        QVERIFY(!checker.findChild<UpdateIsSearching *>()->isVisible());
}

void TstUpgrade::certificateIsVerified()
{
    CTestHttpServer secure;
    // The server's certificate isn't trusted by default, so the first check must fail with the
    // network error box.
    secure.setTls(true);
    QVERIFY(secure.start());
    secure.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answerJson("0", ClientVersion)));
    useUpgradeUrl(secure.url(QLatin1String(UpgradePath)));

    upGrade checker;
    runCheck(checker, true);
    QCOMPARE(upgradeJournal(), QStringList{"network error box"});

    // The same service with its certificate trusted is read.
    upgradeJournal().clear();
    // Trusting the server's own certificate as an extra CA makes the same check succeed; the list
    // is cleared right after so later tests don't trust it.
    CHttpSession::setExtraCaCertificates(QSslCertificate::fromData(secure.certificatePem()));
    runCheck(checker, true);
    CHttpSession::setExtraCaCertificates({});
    QCOMPARE(upgradeJournal(), QStringList{"up-to-date box"});
    secure.stop();
}

void TstUpgrade::grayReleaseIsStoredAndChecked_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("declined");
    QTest::addColumn<QString>("storedVersion");
    QTest::addColumn<QStringList>("journal");

    const QString url = QStringLiteral("https://dl.example.com/g.exe");
    QTest::newRow("manual, newer grey release")
        << true << grayAnswerJson("5.2.0.2", url) << false << "5.2.0.2" << QStringList{"up-to-date box", "event 4207"};
    QTest::newRow("manual, older grey release") << true << grayAnswerJson("5.1.9.9", url) << false << "5.1.9.9"
                                                << QStringList{"up-to-date box"};
    QTest::newRow("manual, grey release without address")
        << true << grayAnswerJson("5.2.0.2", "") << false << "" << QStringList{"up-to-date box"};
    QTest::newRow("manual, declined grey release") << true << grayAnswerJson("5.2.0.2", url) << true << "5.2.0.2"
                                                   << QStringList{"up-to-date box"};
    QTest::newRow("automatic, nothing newer, grey release")
        << false << grayAnswerJson("5.2.0.2", url).replace("\"code\":\"0\"", "\"code\":\"1000\"") << false
        << "5.2.0.2" << QStringList{"event 4100 false", "event 4207"};
}

void TstUpgrade::grayReleaseIsStoredAndChecked()
{
    QFETCH(bool, manual);
    QFETCH(QByteArray, answer);
    QFETCH(bool, declined);
    QFETCH(QString, storedVersion);
    QFETCH(QStringList, journal);

    CGlobalData *data = m_user->globalData();
    // Clears grey data left by earlier rows, since it stays in CGlobalData across checks.
    data->setGrayVersion(QString());
    data->setGrayDownloadUrl(QString());
    if (declined)
        writeUsersInfo({{"/grayNowayTip/ischeaked", "1"}, {"/grayNoTipVersion/versionNum", "5.2.0.2"}});
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answer));
    upGrade checker;
    runCheck(checker, manual);
    QCOMPARE(upgradeJournal(), journal);
    QCOMPARE(data->getGrayVersion(), storedVersion);
    // The stored download is the grey districtUrl, since the grey classdownUrl is empty.
    if (!storedVersion.isEmpty()) {
        QCOMPARE(data->getGrayDownloadUrl(), QStringLiteral("https://district.example.com/g.exe"));
        QCOMPARE(data->getGrayImName(), QStringLiteral("OrvaneIM-gray"));
        QCOMPARE(data->getGrayChangeLog(), QStringLiteral("grey notes"));
    }
}

void TstUpgrade::declinedVersionIsRememberedForAutomaticChecks()
{
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answerJson("0", "5.10.0.0")));
    upGrade checker;

    // Closed with the box ticked: remembered.
    m_answerer.answers << QStringLiteral("tick close");
    // An automatic check whose prompt is closed with the no-remind box ticked.
    runCheck(checker, false);
    QCOMPARE(upgradeJournal(), (QStringList{"event 4100 true", "new-version prompt with no-remind box"}));
    // The prompt text shows the version followed by the change log, one item per line.
    QVERIFY(m_answerer.lastText.contains(QStringLiteral("5.10.0.0\n1. faster\n2. safer")));
    // Ticking stores ischeaked as 1 together with the declined version.
    QCOMPARE(readUsersInfo(QStringLiteral("/nowayTip/ischeaked")), QStringLiteral("1"));
    QCOMPARE(readUsersInfo(QStringLiteral("/noTipVersion/versionNum")), QStringLiteral("5.10.0.0"));

    // The next automatic check keeps quiet about it ...
    upgradeJournal().clear();
    // The same answer again gives only the false event and no prompt.
    runCheck(checker, false);
    QCOMPARE(upgradeJournal(), QStringList{"event 4100 false"});

    // ... the user who asks is offered it, without the box, and closing
    // that prompt leaves the keys alone ...
    upgradeJournal().clear();
    // A manual check on the declined version shows the prompt without the box, and closing it
    // leaves the keys as they were.
    runCheck(checker, true);
    QCOMPARE(upgradeJournal(), QStringList{"new-version prompt"});
    QCOMPARE(readUsersInfo(QStringLiteral("/nowayTip/ischeaked")), QStringLiteral("1"));

    // ... and a newer version is offered again; closed without the tick it
    // is forgotten.
    upgradeJournal().clear();
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answerJson("0", "5.11.0.0")));
    runCheck(checker, false);
    QCOMPARE(upgradeJournal(), (QStringList{"event 4100 true", "new-version prompt with no-remind box"}));
    QCOMPARE(readUsersInfo(QStringLiteral("/nowayTip/ischeaked")), QStringLiteral("0"));
}

void TstUpgrade::acceptedUpgradeStartsTheUpdaterAndQuits_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("answerWay");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("arguments");

    const QByteArray newer = answerJson("0", "5.10.0.0");
    const QString plain = QStringLiteral("https://dl.example.com/plain.exe");
    const QString district = QStringLiteral("https://district.example.com/d.exe");
    // The updater gets three arguments: the chosen download (classdownurl, else districtUrl, else
    // url), then url, then imName; ticking before accepting stores 1 and the version.
    QTest::newRow("first choice, ticked")
        << newer << "tick accept" << "1 5.10.0.0" << QStringList{SecureDownload, plain, "OrvaneIM"};
    // Emptying a value leaves the key present but empty, which counts as no address; an untick
    // accept leaves ischeaked 0 and no version.
    QTest::newRow("second choice") << QByteArray(newer).replace(SecureDownload, "") << "accept" << "0 "
                                   << QStringList{district, plain, "OrvaneIM"};
    QTest::newRow("third choice")
        << QByteArray(newer).replace(SecureDownload, "").replace(district.toUtf8(), "") << "accept" << "0 "
        << QStringList{plain, plain, "OrvaneIM"};
}

void TstUpgrade::acceptedUpgradeStartsTheUpdaterAndQuits()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, answerWay);
    QFETCH(QString, keys);
    QFETCH(QStringList, arguments);

    const QString record = m_programs.filePath(QStringLiteral("updater.json"));
    // The copied program writes its arguments as JSON to the path in this variable; cleanup unsets
    // it.
    qputenv("ORVANE_FAKE_PROGRAM_OUT", QFile::encodeName(record));
    // Copies the test helper program to the place the hand-over starts the updater from.
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane_fakeprogram"),
                        CProgramHandOver::programPath(CProgramHandOver::Updater)));
    m_launcher.real = true;
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answer));
    m_answerer.answers << answerWay;

    upGrade checker;
    runCheck(checker, false);
    // The hand-over runs in this order: databases closed, updater started, event 4326, tray
    // hidden, then quit.
    QCOMPARE(upgradeJournal(),
             (QStringList{"event 4100 true", "new-version prompt with no-remind box", "close databases",
                          "start Hoprun", "event 4326", "tray hidden", "quit"}));
    // The keys were on disk when the updater started.
    QCOMPARE(m_launcher.keysAtStart, keys);
    // The program runs detached, so its record is waited for with a time-out.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 15000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject started = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(started.value(QStringLiteral("arguments")).toArray().toVariantList(), QVariant(arguments).toList());
}

void TstUpgrade::failedUpdaterStartKeepsTheProgramRunning()
{
    // No updater in the program folder.
    m_launcher.real = true;
    // A forced answer accepted in a manual check, with the launcher starting for real and no
    // program in the folder.
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answerJson("0", "5.10.0.0", "Y")));
    m_answerer.answers << QStringLiteral("accept");

    upGrade checker;
    runCheck(checker, true);
    // A failed start shows a notice and reopens the databases; the program neither hides the tray
    // nor quits.
    QCOMPARE(upgradeJournal(), (QStringList{"forced prompt", "close databases", "start Hoprun",
                                            "start failed notice", "reopen database"}));
    QVERIFY(!checker.isPromptShowing());
    // The client goes on and can check again.
    upgradeJournal().clear();
    // The same checker checks again and gets the up-to-date box.
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answerJson("0", ClientVersion)));
    runCheck(checker, true);
    QCOMPARE(upgradeJournal(), QStringList{"up-to-date box"});
}

void TstUpgrade::insecureDownloadAddressIsNotHandedOver_data()
{
    QTest::addColumn<QByteArray>("answer");

    const QByteArray newer = answerJson("0", "5.10.0.0");
    // Each row spoils one download value: plain http in the first or second argument, a file URL,
    // or no address keys at all.
    QTest::newRow("plain http first choice") << QByteArray(newer).replace("https://dl.example.com/OrvaneIM",
                                                                          "http://dl.example.com/OrvaneIM");
    QTest::newRow("plain http in the second argument")
        << QByteArray(newer).replace("https://dl.example.com/plain", "http://dl.example.com/plain");
    QTest::newRow("a local file") << QByteArray(newer).replace(SecureDownload, "file:///tmp/evil.exe");
    QTest::newRow("no address at all")
        << QByteArray(R"({"code":"0","versionNo":"5.10.0.0","isupdate":"Y","imName":"OrvaneIM"})");
}

void TstUpgrade::insecureDownloadAddressIsNotHandedOver()
{
    QFETCH(QByteArray, answer);
    m_server.setReply(QLatin1String(UpgradePath), CTestHttpServer::Reply::json(answer));
    m_answerer.answers << QStringLiteral("accept");

    upGrade checker;
    runCheck(checker, true);
    // Only the row without addresses has isupdate Y, so it gets the forced prompt; the others keep
    // the default N.
    const QString prompt = answer.contains("\"Y\"") ? QStringLiteral("forced prompt")
                                                     : QStringLiteral("new-version prompt");
    // After accepting, only the insecure-address notice follows: no databases are closed and
    // nothing is started.
    QCOMPARE(upgradeJournal(), (QStringList{prompt, "insecure address notice"}));
}

ORVANE_TEST_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
