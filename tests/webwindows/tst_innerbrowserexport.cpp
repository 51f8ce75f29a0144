/*
 * Tests that an export-mode window saves the spreadsheet the service answers with. Each test
 * starts with a fresh folder and a cleared loopback server. init queues a first reply, "PAGE'S
 * COPY", for the page's own request to the export address, so the reply a test sets there reaches
 * the window's separate download. exportFrom opens that address and waits until the page reports
 * content it cannot show. The save-file asker installed in initTestCase records each question and
 * hands back the queued answers. The tests then check the saved file, the notice shown, the
 * folder's contents and the requests the server saw.
 */
#include "CExportDownload.h"
#include "CTestRunner.h"
#include "InnerBrowserTestWorld.h"
#include "NoticeWidget.h"

#include <QApplication>
#include <QDir>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QWebPage>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// QFETCH needs Reply registered as a metatype so it can serve as a data column.
Q_DECLARE_METATYPE(CTestHttpServer::Reply)

namespace {

using Reply = CTestHttpServer::Reply;

const QString InnerBrowserExport_path = QStringLiteral("/center/export");

// What the service's export answers: a spreadsheet the page cannot show.
Reply spreadsheet(const QByteArray &body)
{
    // The Content-Disposition filename is where the proposed path's "report.xls" comes from, as
    // savesOnlyTheFinalAnswer checks.
    Reply reply = Reply::text(body);
    reply.contentType = "application/vnd.ms-excel";
    reply.headers.append(CTestHttpServer::Header("Content-Disposition", "attachment; filename=report.xls"));
    return reply;
}

// Takes the reply by value and returns it with only the body replaced, so a redirect can carry a
// body that must not end up saved.
Reply withBody(Reply reply, const QByteArray &body)
{
    reply.body = body;
    return reply;
}

bool writeExisting(const QString &path, const QByteArray &content)
{
    // A short write counts as failure, so a test never starts over a half-written older file.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The downloads of a window, once the finished ones are gone.
int downloadsOf(InnerBrowserTestWindow &window)
{
    // Flushing deferred deletions first means objects already handed to deleteLater are not
    // counted; findChildren searches the window's whole tree.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window->findChildren<CExportDownload *>().size();
}

NoticeWidget *shownNotice()
{
    // Returns the first visible NoticeWidget among the top-level windows, or null when none is
    // showing; hidden notices are skipped.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *notice = qobject_cast<NoticeWidget *>(window);
        if (notice && notice->isVisible())
            return notice;
    }
    return nullptr;
}

QString shownNoticeText()
{
    NoticeWidget *notice = shownNotice();
    return notice ? notice->noticeText() : QString();
}

// Files may grow to a limit of bytes while it lives; writing beyond fails
// (the signal that would end the process is ignored meanwhile).
class FileSizeLimit
{
public:
    // The soft limit is lowered and the hard limit is kept. SIGXFSZ is ignored before the limit
    // applies, so a write past it fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit is lifted before the old handler returns.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

// The process-wide TLS settings as they were.
class DefaultSslConfigurationGuard
{
public:
    ~DefaultSslConfigurationGuard() { QSslConfiguration::setDefaultConfiguration(m_saved); }

private:
    // Captured when the guard is built, so the settings in force at that moment come back when it
    // goes out of scope.
    QSslConfiguration m_saved = QSslConfiguration::defaultConfiguration();
};

} // namespace

class TstInnerBrowserExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void savesOnlyTheFinalAnswer_data();
    void savesOnlyTheFinalAnswer();
    void failedDownloadIsToldAndLeavesNoFile_data();
    void failedDownloadIsToldAndLeavesNoFile();
    void unwritableTargetIsToldAndNothingIsFetched();
    void failedWriteIsToldAndLeavesNoFile();
    void serverCertificateIsVerified();
    void newDownloadReplacesTheRunningOne();
    void cancelledDialogSavesNothing();
    void outsideExportModeNothingIsSaved();

private:
    // Opens the export address in the window; the page hands the answer over
    // and the window asks where to save it: the answers are taken in turn.
    bool exportFrom(InnerBrowserTestWindow &window, const QStringList &answers);
    QStringList files() const;

    // The counter gives each test its own folder (saved1, saved2, ...), so files() sees only that
    // test's output.
    InnerBrowserTestWorld m_world;
    QString m_folder;
    int m_folderCount = 0;
    struct Question
    {
        QString caption;
        QString proposedPath;
        QString filter;
    };
    // Every call of the asker appends here; m_answers is consumed from the front, and once it is
    // empty the asker answers with an empty path.
    QList<Question> m_questions;
    QStringList m_answers;
};

void TstInnerBrowserExport::initTestCase()
{
    QVERIFY(m_world.setUp());
    // QSignalSpy on QWebPage::unsupportedContent needs QNetworkReply* known to the meta-type
    // system.
    qRegisterMetaType<QNetworkReply *>();
    InnerBrowserWithNoBtn::setSaveFileAsker(
        [this](const QString &caption, const QString &proposedPath, const QString &filter) {
            m_questions.append({ caption, proposedPath, filter });
            return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        });
}

void TstInnerBrowserExport::cleanupTestCase()
{
    // Clears the asker, so the lambda that captures this test object is not called after the tests
    // end.
    InnerBrowserWithNoBtn::setSaveFileAsker({});
}

void TstInnerBrowserExport::init()
{
    m_folder = m_world.env().makeFolder(QStringLiteral("saved%1").arg(++m_folderCount));
    m_world.server().clearReplies();
    m_world.server().clearRequests();
    m_world.server().setDefaultReply(InnerBrowserTestWorld::html("<html><body>page</body></html>"));
    // The page's own request; the window's download comes after it.
    m_world.server().queueReply(InnerBrowserExport_path, spreadsheet("PAGE'S COPY"));
    m_questions.clear();
    m_answers.clear();
}

void TstInnerBrowserExport::cleanup()
{
    // Every notice left by a test has its timeout run, as serverCertificateIsVerified does
    // mid-test, because later tests expect shownNotice() to be null.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *notice = qobject_cast<NoticeWidget *>(window))
            notice->slot_showTimeout();
    }
}

bool TstInnerBrowserExport::exportFrom(InnerBrowserTestWindow &window, const QStringList &answers)
{
    // The answers must be in place before the page loads, since the asker can be called as soon as
    // the content is handed over.
    m_answers = answers;
    // The spy exists before openUrl so the hand-over is not missed; the test fails after ten
    // seconds without it.
    QSignalSpy handedOver(window.webView()->page(), &QWebPage::unsupportedContent);
    window->openUrl(600, 800, m_world.signOnUrl(InnerBrowserExport_path));
    return handedOver.wait(10000);
}

QStringList TstInnerBrowserExport::files() const
{
    // Hidden and system files are listed too, so a leftover partial or temporary file makes the
    // folder comparisons fail.
    return QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void TstInnerBrowserExport::savesOnlyTheFinalAnswer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("existing");
    QTest::newRow("direct") << 200 << QByteArray();
    // The older file is longer than "FORM", so any of its bytes left past the new end would make
    // the read-back differ.
    QTest::newRow("over a longer file") << 200 << QByteArray("AN OLDER AND LONGER CONTENT");
    // Each redirect status points to /center/final and carries a body of its own; only the final
    // answer may be written.
    QTest::newRow("301 with a body") << 301 << QByteArray();
    QTest::newRow("302 with a body") << 302 << QByteArray();
    QTest::newRow("303 with a body") << 303 << QByteArray();
    QTest::newRow("307 with a body") << 307 << QByteArray();
    QTest::newRow("308 with a body") << 308 << QByteArray();
}

void TstInnerBrowserExport::savesOnlyTheFinalAnswer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, existing);
    if (status == 200) {
        m_world.server().setReply(InnerBrowserExport_path, spreadsheet("FORM"));
    } else {
        m_world.server().setReply(InnerBrowserExport_path,
                                  withBody(Reply::redirect("/center/final", status), "REDIRECT BODY"));
        m_world.server().setReply(QStringLiteral("/center/final"), spreadsheet("FORM"));
    }
    const QString target = m_folder + QStringLiteral("/chosen.xls");
    if (!existing.isEmpty())
        QVERIFY(writeExisting(target, existing));

    InnerBrowserTestWindow window(true);
    QVERIFY(exportFrom(window, { target }));
    // Waits until the file holds exactly "FORM", neither the page's copy nor the redirect body.
    QVERIFY(QTest::qWaitFor([&] { return CTestEnvironment::readFile(target) == "FORM"; }, 10000));

    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(m_questions.first().caption, QObject::tr("exportCustomerServiceForm"));
    QCOMPARE(m_questions.first().proposedPath, CommonFun::getRecevieFilePath() + QStringLiteral("/report.xls"));
    QCOMPARE(m_questions.first().filter, QStringLiteral("(*.xls)"));
    // Only the chosen file, so no temporary file stays next to it.
    QCOMPARE(files(), QStringList{ "chosen.xls" });
    QCOMPARE(shownNotice(), nullptr);
    // The window's own request carries the sign-on cookie of that folder.
    const QList<CTestHttpServer::Request> requests = m_world.server().requests(InnerBrowserExport_path);
    // Two requests reach the export address: the page's own and the window's download. With a
    // redirect, the final address is fetched separately.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.last().header("Cookie"), QByteArray("imAuthId=AUTH"));
}

void TstInnerBrowserExport::failedDownloadIsToldAndLeavesNoFile_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QByteArray>("existing");
    const QByteArray large(64 * 1024, 'x');
    QTest::newRow("not found") << Reply::text("missing", 404) << QByteArray();
    QTest::newRow("server error") << Reply::text("broken", 500) << QByteArray();
    // A 64 KiB body is used, so the cut leaves a download that breaks off well before its end.
    QTest::newRow("broken off mid-body") << Reply::cut(large, 1000) << QByteArray();
    QTest::newRow("broken off, an older file stays") << Reply::cut(large, 1000) << QByteArray("OLDER");
    QTest::newRow("redirect without a target") << Reply::text("moved", 302) << QByteArray();
    // The export address redirects to itself; once the queued page's copy is used up, every
    // request gets the same redirect.
    QTest::newRow("endless redirects") << Reply::redirect(InnerBrowserExport_path.toUtf8(), 302) << QByteArray();
}

void TstInnerBrowserExport::failedDownloadIsToldAndLeavesNoFile()
{
    QFETCH(Reply, reply);
    QFETCH(QByteArray, existing);
    m_world.server().setReply(InnerBrowserExport_path, reply);
    const QString target = m_folder + QStringLiteral("/report.xls");
    if (!existing.isEmpty())
        QVERIFY(writeExisting(target, existing));

    InnerBrowserTestWindow window(true);
    QVERIFY(exportFrom(window, { target }));
    QVERIFY(QTest::qWaitFor([] { return shownNotice() != nullptr; }, 10000));
    QCOMPARE(shownNoticeText(), QObject::tr("exportDownloadFailed"));
    // With no older file the folder must stay empty. Otherwise the older file must be left byte
    // for byte as it was.
    if (existing.isEmpty()) {
        QCOMPARE(files(), QStringList());
    } else {
        QCOMPARE(files(), QStringList{ "report.xls" });
        QCOMPARE(CTestEnvironment::readFile(target), existing);
    }
}

void TstInnerBrowserExport::unwritableTargetIsToldAndNothingIsFetched()
{
    m_world.server().setReply(InnerBrowserExport_path, spreadsheet("FORM"));
    InnerBrowserTestWindow window(true);
    // The chosen path lies in a folder that does not exist.
    QVERIFY(exportFrom(window, { m_folder + QStringLiteral("/no such folder/report.xls") }));
    QVERIFY(QTest::qWaitFor([] { return shownNotice() != nullptr; }, 10000));
    QCOMPARE(shownNoticeText(), QObject::tr("exportFileNotSaved"));
    // One request only: the page's own. The window does not start its download when it cannot
    // write the target.
    QCOMPARE(m_world.server().requestCount(InnerBrowserExport_path), 1);
    QCOMPARE(downloadsOf(window), 0);
}

void TstInnerBrowserExport::failedWriteIsToldAndLeavesNoFile()
{
    // 512 KiB against a 64 KiB limit makes the writes fail partway. The limit is made after the
    // window and so is lifted before the window is deleted.
    m_world.server().setReply(InnerBrowserExport_path, spreadsheet(QByteArray(512 * 1024, 'x')));
    InnerBrowserTestWindow window(true);
    FileSizeLimit limit(64 * 1024);
    QVERIFY(exportFrom(window, { m_folder + QStringLiteral("/report.xls") }));
    QVERIFY(QTest::qWaitFor([] { return shownNotice() != nullptr; }, 10000));
    QCOMPARE(shownNoticeText(), QObject::tr("exportFileNotSaved"));
    QCOMPARE(files(), QStringList());
}

void TstInnerBrowserExport::serverCertificateIsVerified()
{
    // Declared first so it is destroyed last, after both windows, bringing back the default TLS
    // settings that are changed below.
    DefaultSslConfigurationGuard restore;
    CTestHttpServer secure;
    secure.setTls(true);
    QVERIFY(secure.start());
    secure.setReply(QStringLiteral("/final"), spreadsheet("SECURE FORM"));
    // The export address redirects the window's download to the TLS server, whose certificate is
    // not yet trusted.
    m_world.server().setReply(InnerBrowserExport_path, Reply::redirect(secure.url(QStringLiteral("/final")).toUtf8()));
    const QString target = m_folder + QStringLiteral("/report.xls");

    {
        InnerBrowserTestWindow window(true);
        QVERIFY(exportFrom(window, { target }));
        QVERIFY(QTest::qWaitFor([] { return shownNotice() != nullptr; }, 10000));
        QCOMPARE(shownNoticeText(), QObject::tr("exportDownloadFailed"));
        QCOMPARE(files(), QStringList());
        shownNotice()->slot_showTimeout();
    }

    // The same server, once its certificate is trusted.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificates(QSslCertificate::fromData(secure.certificatePem()));
    QSslConfiguration::setDefaultConfiguration(trusting);
    // The first page's copy was used up by the first half, so the second page request needs its
    // own.
    m_world.server().queueReply(InnerBrowserExport_path, spreadsheet("PAGE'S COPY"));
    InnerBrowserTestWindow window(true);
    QVERIFY(exportFrom(window, { target }));
    QVERIFY(QTest::qWaitFor([&] { return CTestEnvironment::readFile(target) == "SECURE FORM"; }, 10000));
    QCOMPARE(shownNotice(), nullptr);
}

void TstInnerBrowserExport::newDownloadReplacesTheRunningOne()
{
    // A delay of a minute keeps the first download running far past every ten-second wait here.
    Reply slow = spreadsheet("FIRST");
    slow.delayMs = 60000;
    // Consumed in turn: init's page copy, then the first download (slow), the second page load,
    // and the second download.
    m_world.server().queueReply(InnerBrowserExport_path, slow);
    m_world.server().queueReply(InnerBrowserExport_path, spreadsheet("PAGE'S SECOND COPY"));
    m_world.server().queueReply(InnerBrowserExport_path, spreadsheet("SECOND"));
    const QString first = m_folder + QStringLiteral("/first.xls");
    const QString second = m_folder + QStringLiteral("/second.xls");

    InnerBrowserTestWindow window(true);
    QVERIFY(exportFrom(window, { first }));
    // Both requests of the first export have reached the server, so the first download is running
    // when the second export starts.
    QVERIFY(m_world.server().waitForRequests(InnerBrowserExport_path, 2, 10000));
    QVERIFY(exportFrom(window, { second }));
    QVERIFY(QTest::qWaitFor([&] { return CTestEnvironment::readFile(second) == "SECOND"; }, 10000));
    // Only second.xls is in the folder, no download object is left, and no notice appears for the
    // replaced download.
    QCOMPARE(files(), QStringList{ "second.xls" });
    QCOMPARE(downloadsOf(window), 0);
    QCOMPARE(shownNotice(), nullptr);
}

void TstInnerBrowserExport::cancelledDialogSavesNothing()
{
    m_world.server().setReply(InnerBrowserExport_path, spreadsheet("FORM"));
    InnerBrowserTestWindow window(true);
    // The empty answer acts as a cancelled dialog: asked once, nothing fetched, nothing written.
    QVERIFY(exportFrom(window, { QString() }));
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(downloadsOf(window), 0);
    QCOMPARE(files(), QStringList());
}

void TstInnerBrowserExport::outsideExportModeNothingIsSaved()
{
    m_world.server().setReply(InnerBrowserExport_path, spreadsheet("FORM"));
    InnerBrowserTestWindow window(false);
    // The page still hands the content over, so exportFrom succeeds, but the window asks nothing
    // and starts no download.
    QVERIFY(exportFrom(window, { m_folder + QStringLiteral("/report.xls") }));
    QCOMPARE(m_questions.size(), 0);
    QCOMPARE(downloadsOf(window), 0);
}

ORVANE_TEST_MAIN(TstInnerBrowserExport)
#include "tst_innerbrowserexport.moc"
