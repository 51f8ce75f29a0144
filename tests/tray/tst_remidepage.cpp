/*
 * Tests the reminder window against a local HTTP server. Once per run the fixture starts the
 * server, points the configured download URL at its download path and fixes the screen area; per
 * test it signs a user in, creates the received-pictures folder, makes the download path redirect
 * to a stored picture, and builds a new RemidePage. Events whose picture is already in the folder
 * show at once; others are fetched and join the pages as they arrive, which waitForPages awaits.
 * Stored settings are written in the background, so each test flushes them before reading which
 * ids were kept.
 */
#include "CModifyConfigFile.h"
#include "CReminderLink.h"
#include "CReminderPicture.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUrlInfo.h"
#include "CMonitorLogApi.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "RemidePage.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// The download point the configuration names; each test's reply on it redirects to the stored
// picture.
const char DownloadPath[] = "/download";
// The body of every picture put in the folder or served, compared byte for byte after a download.
const QByteArray Picture = QByteArray("\x89PNG picture bytes ").repeated(200);

// One reminder of the list, written as "type:id" with the optional fields
// given apart.
ReminderData reminder(const QString &typeAndId, const QString &objectId = QString(), const QString &url = QString())
{
    ReminderData data;
    data.setType(typeAndId.section(QLatin1Char(':'), 0, 0));
    data.setId(typeAndId.section(QLatin1Char(':'), 1));
    data.setObjectId(objectId.isNull() ? data.getId() : objectId);
    data.setUrl(url);
    data.setUserName(QStringLiteral("Ann"));
    data.setContent(QStringLiteral("Five years\nwith us"));
    return data;
}

// Expected name for any id that may not be used as it is: the hex SHA-1 of its UTF-8 bytes, 40
// characters, plus ".png".
QString sha1Name(const QString &objectId)
{
    return QString::fromLatin1(QCryptographicHash::hash(objectId.toUtf8(), QCryptographicHash::Sha1).toHex())
        + QStringLiteral(".png");
}

// What a rich-text label shows, as plain text.
QString shownText(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

} // namespace

// The reminder window: which pages a list gives and in what order, the ids
// kept so each reminder shows once, the event pictures fetched from the
// loopback service into the received-pictures folder under safe names, what
// the cards show of the server's texts, and which links reach the browser.
class TstRemidePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageOrder_data();
    void pageOrder();
    void shownOnce();
    void storedEventsFollowTheServer();
    void nothingNewWritesNothing();
    void downloadedPictureName_data();
    void downloadedPictureName();
    void failedDownloadOfferedAgain();
    void emptyObjectIdIsHashed();
    void resultOfAnEarlierListIgnored();
    void downloadsJoinInArrivalOrder();
    void linkInFolderLeadingOutIsRefused();
    void cardTextsArePlain_data();
    void cardTextsArePlain();
    void cardsAreTranslated_data();
    void cardsAreTranslated();
    void linkOpening_data();
    void linkOpening();
    void arrowsAndKeys();
    void dragKeepsTheWindowReachable_data();
    void dragKeepsTheWindowReachable();

private:
    // Depends on the signed-in user, so init creates it only after m_user exists.
    QString picFolder() const { return CommonFun::getPicRecPath(); }
    // A picture put here ahead of time lets the page show that event at once, with no download.
    void putPicture(const QString &name) const;
    // Blocks until the background settings writes are done, so the getters read what the page
    // stored.
    void flushSettings() const { CommonFun::getModifyConfigFile()->waitForPendingWrites(); }
    // Runs the event loop for up to 20 seconds until at least count pages exist; false on timeout.
    bool waitForPages(int count) const;

    CTestEnvironment m_env;
    // Answers the download requests and counts them; its replies are replaced per test.
    CTestHttpServer m_server;
    std::unique_ptr<CTestSignedInUser> m_user;
    std::unique_ptr<RemidePage> m_page;
    // Collects the URLs handed out by the page; it is also built for the myapp and http-x schemes,
    // so a refused link of either kind would show up here if it were opened.
    CTestLinkCatcher m_links{{QStringLiteral("myapp"), QStringLiteral("http-x")}};
};

void TstRemidePage::initTestCase()
{
    // Lets HttpResponseData travel in queued signals and QVariants.
    qRegisterMetaType<HttpResponseData>();
    QVERIFY(m_env.isValid());
    // The buttons' pictures are named relative to the program's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    CMonitorLogApi::instance()->setEnabled(false);
    QVERIFY(m_server.start());
    // Objects stored under this prefix are served back.
    m_server.addStorage(QStringLiteral("/bucket/"));
    // Writes the configuration file that names the local server's download path as the download
    // point.
    CUrlInfo::setFilePath(m_env.writeFile(
        QStringLiteral("allurl.ini"),
        "[ImFile]\ndownloadPointUrl=" + m_server.url(QLatin1String(DownloadPath)).toUtf8() + "\n"));
    // A fixed 1600 by 1000 area so placement does not depend on the machine's screen.
    RemidePage::setScreenArea(QRect(0, 0, 1600, 1000));
}

void TstRemidePage::init()
{
    // Scale 1 keeps sizes unscaled.
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    QVERIFY(QDir().mkpath(picFolder()));
    m_server.clearReplies();
    m_server.clearRequests();
    m_server.putStoredObject(QStringLiteral("/bucket/pic"), Picture);
    // The redirect target carries query parameters, so a download only succeeds if the redirect is
    // followed to the stored object.
    m_server.setReply(QLatin1String(DownloadPath),
                      CTestHttpServer::Reply::redirect(m_server.url(QStringLiteral("/bucket/pic?tolkAccessKeyId=key&Signature=sig")).toUtf8()));
    m_links.urls.clear();
    m_page = std::make_unique<RemidePage>();
}

void TstRemidePage::cleanup()
{
    m_page.reset();
    m_user.reset();
}

void TstRemidePage::putPicture(const QString &name) const
{
    QFile file(QDir(picFolder()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Picture);
}

bool TstRemidePage::waitForPages(int count) const
{
    return QTest::qWaitFor([this, count] { return m_page->pageReminderIds().size() >= count; }, 20000);
}

void TstRemidePage::pageOrder_data()
{
    // The expected order puts birthdays first, the later one in front, then the anniversary, then
    // events in list order; unknown kinds are dropped. The two stored columns are the birthday and
    // anniversary ids kept as shown.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("storedBirthday");
    QTest::addColumn<QString>("storedHire");

    QTest::newRow("event before birthday") << QStringList{ "event:e1", "birthday:b1" } << QStringList{ "b1", "e1" }
                                           << "b1" << "";
    QTest::newRow("anniversary after a birthday made before it")
        << QStringList{ "birthday:b1", "event:e1", "hire:h1" } << QStringList{ "b1", "h1", "e1" } << "b1" << "h1";
    QTest::newRow("anniversary first when the birthday comes later")
        << QStringList{ "hire:h1", "event:e1", "birthday:b1" } << QStringList{ "b1", "h1", "e1" } << "b1" << "h1";
    QTest::newRow("two birthdays, the later in front and kept")
        << QStringList{ "birthday:b1", "birthday:b2" } << QStringList{ "b2", "b1" } << "b2" << "";
    QTest::newRow("events in list order") << QStringList{ "event:e2", "event:e1", "event:e3" }
                                          << QStringList{ "e2", "e1", "e3" } << "" << "";
    QTest::newRow("unknown kind ignored") << QStringList{ "holiday:x1", "event:e1" } << QStringList{ "e1" } << ""
                                          << "";
}

void TstRemidePage::pageOrder()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, pages);

    QList<ReminderData> reminders;
    for (const QString &entry : list) {
        reminders.append(reminder(entry));
        // Every reminder gets a local picture, so the whole order is settled before
        // setReminderList returns.
        putPicture(reminders.constLast().getId() + QStringLiteral(".png"));
    }
    m_page->setReminderList(reminders);

    QCOMPARE(m_page->pageReminderIds(), pages);
    QVERIFY(m_page->isVisible());
    // The first page of the order is the one on show.
    const QStackedWidget *stack = m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->property("reminderId").toString(), pages.first());
    // The next arrow shows only when there is more than one page.
    QCOMPARE(m_page->findChild<QPushButton *>(QStringLiteral("nextPageBtn"))->isVisible(), pages.size() > 1);
    flushSettings();
    // Compares with the data row's column of the same name.
    QTEST(CommonFun::getReminderBirthday(), "storedBirthday");
    QTEST(CommonFun::getReminderHire(), "storedHire");
}

// The cards and pictures of one list do not come back with the next; a
// birthday whose id is the stored anniversary's is taken as shown too.
void TstRemidePage::shownOnce()
{
    putPicture(QStringLiteral("e1.png"));
    const QList<ReminderData> list{ reminder(QStringLiteral("birthday:b1")), reminder(QStringLiteral("hire:h1")),
                                    reminder(QStringLiteral("event:e1")) };
    // First pass: all three show, and only the event id goes into the stored event list.
    m_page->setReminderList(list);
    QCOMPARE(m_page->pageReminderIds().size(), 3);
    flushSettings();
    QCOMPARE(CommonFun::getEvremindList(), QStringList{ "e1" });

    // The same list again, plus a birthday reusing the anniversary id, gives no pages and leaves
    // the window hidden.
    m_page->setReminderList(list + QList<ReminderData>{ reminder(QStringLiteral("birthday:h1")) });
    QVERIFY(m_page->pageReminderIds().isEmpty());
    QVERIFY(!m_page->isVisible());
}

// The stored events are the listed ones shown now or before: ids the server
// no longer lists drop out.
void TstRemidePage::storedEventsFollowTheServer()
{
    // e1 counts as already shown and old is no longer listed by the server.
    m_user->setUserValue(QStringLiteral("reminder/evremindList"), QStringList{ "old", "e1" });
    putPicture(QStringLiteral("e2.png"));
    m_page->setReminderList({ reminder(QStringLiteral("event:e1")), reminder(QStringLiteral("event:e2")) });
    // Only e2 is new, so only it gets a page; the stored list becomes e1 and e2, with old gone.
    QCOMPARE(m_page->pageReminderIds(), QStringList{ "e2" });
    flushSettings();
    QCOMPARE(CommonFun::getEvremindList(), (QStringList{ "e1", "e2" }));
}

void TstRemidePage::nothingNewWritesNothing()
{
    // Here the unlisted old survives, since neither list shows anything.
    m_user->setUserValue(QStringLiteral("reminder/evremindList"), QStringList{ "old" });
    m_page->setReminderList({});
    m_page->setReminderList({ reminder(QStringLiteral("other:x")) });
    QVERIFY(!m_page->isVisible());
    flushSettings();
    QCOMPARE(CommonFun::getEvremindList(), QStringList{ "old" });
}

void TstRemidePage::downloadedPictureName_data()
{
    QTest::addColumn<QString>("objectId");
    QTest::addColumn<QString>("fileName");

    // One character over the longest plain name allowed, so it must be hashed.
    const QString longId(CReminderPicture::MaxPlainNameLength + 1, QLatin1Char('a'));
    // Plain ids keep their name, with ".png" added when they have no suffix; ids that could climb
    // out of the folder, name a hidden file, break a style sheet or run too long become sha1Name.
    QTest::newRow("plain, suffix added") << "obj42" << "obj42.png";
    QTest::newRow("plain with its suffix") << "obj-4_2.jpg" << "obj-4_2.jpg";
    QTest::newRow("parent folders") << "../../x" << sha1Name(QStringLiteral("../../x"));
    QTest::newRow("sub-folder") << "a/b" << sha1Name(QStringLiteral("a/b"));
    QTest::newRow("back-slash") << "..\\x" << sha1Name(QStringLiteral("..\\x"));
    QTest::newRow("hidden") << ".png" << sha1Name(QStringLiteral(".png"));
    QTest::newRow("style-sheet breaker") << "x);}" << sha1Name(QStringLiteral("x);}"));
    QTest::newRow("very long") << longId << sha1Name(longId);
}

// The bare id goes to the service; the bytes land in the folder under the
// safe name, and nowhere else.
void TstRemidePage::downloadedPictureName()
{
    QFETCH(QString, objectId);
    QFETCH(QString, fileName);

    // The picture is not in the folder, so the window stays hidden until the download lands.
    m_page->setReminderList({ reminder(QStringLiteral("event:e1"), objectId, QStringLiteral("https://a.example/")) });
    QVERIFY(!m_page->isVisible());
    QVERIFY(waitForPages(1));

    // The service receives the id exactly as listed, unsafe characters included.
    QCOMPARE(m_server.requests(QLatin1String(DownloadPath)).first().formValue(QStringLiteral("objectId")), objectId);
    // Exactly one file, hidden ones counted, so nothing was written under the raw id or anywhere
    // else in the folder.
    QCOMPARE(QDir(picFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{ fileName });
    QFile file(QDir(picFolder()).filePath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Picture);
    QVERIFY(m_page->isVisible());
    // A reminder with a url gets the pointing-hand cursor.
    QCOMPARE(m_page->cursor().shape(), Qt::PointingHandCursor);
    flushSettings();
    QCOMPARE(CommonFun::getEvremindList(), QStringList{ "e1" });
}

// A failed download adds no page and stores nothing, so the event is
// offered again with the next list.
void TstRemidePage::failedDownloadOfferedAgain()
{
    putPicture(QStringLiteral("b.png"));
    // The download point answers with a JSON error body instead of the redirect, so e2 cannot be
    // fetched while b shows from its local picture.
    m_server.setReply(QLatin1String(DownloadPath), CTestHttpServer::Reply::json(R"({"code":7})"));
    const QList<ReminderData> list{ reminder(QStringLiteral("event:e2")), reminder(QStringLiteral("event:b")) };
    m_page->setReminderList(list);
    QCOMPARE(m_page->pageReminderIds(), QStringList{ "b" });

    HttpResponseData failed;
    failed.setErrorMsg(QStringLiteral("not found"));
    failed.setFilePath(QDir(picFolder()).filePath(QStringLiteral("e2.png")));
    // Delivers a failed result for e2 by hand; it must add no page and leave e2 unstored.
    m_page->slot_downloadFinished(failed);
    QCOMPARE(m_page->pageReminderIds(), QStringList{ "b" });
    QVERIFY(m_page->isVisible());
    flushSettings();
    QCOMPARE(CommonFun::getEvremindList(), QStringList{ "b" });

    // b is now stored and skipped; e2 is requested again, which brings the total to two requests.
    m_page->setReminderList(list);
    QVERIFY(m_page->pageReminderIds().isEmpty());
    QVERIFY(m_server.waitForRequests(QLatin1String(DownloadPath), 2, 20000));
}

// The service refuses a blank id, but the name stays inside the folder all
// the same.
void TstRemidePage::emptyObjectIdIsHashed()
{
    // Even the empty id gets the hashed name, so the file still lands inside the folder.
    QCOMPARE(CReminderPicture::fileName(QString()), sha1Name(QString()));
}

// A download still running when a new list came belongs to no page of it.
void TstRemidePage::resultOfAnEarlierListIgnored()
{
    // The stalled reply holds the first download open while a new, empty list replaces the old
    // one.
    m_server.setReply(QLatin1String(DownloadPath), CTestHttpServer::Reply::stalled("{}", 0));
    m_page->setReminderList({ reminder(QStringLiteral("event:e1")) });
    QVERIFY(m_server.waitForRequests(QLatin1String(DownloadPath), 1));
    m_page->setReminderList({});

    putPicture(QStringLiteral("e1.png"));
    HttpResponseData done;
    done.setFilePath(QDir(picFolder()).filePath(QStringLiteral("e1.png")));
    // A late success for e1, with its file present, must not add a page or store the id.
    m_page->slot_downloadFinished(done);
    QVERIFY(m_page->pageReminderIds().isEmpty());
    QVERIFY(!m_page->isVisible());
    flushSettings();
    QVERIFY(CommonFun::getEvremindList().isEmpty());
    // Lets the server finish the reply it held back.
    m_server.releaseStalls();
}

void TstRemidePage::downloadsJoinInArrivalOrder()
{
    putPicture(QStringLiteral("have.png"));
    // have shows at once and new must be fetched; b1 comes first as a birthday.
    m_page->setReminderList({ reminder(QStringLiteral("event:new")), reminder(QStringLiteral("event:have")),
                              reminder(QStringLiteral("birthday:b1")) });
    QCOMPARE(m_page->pageReminderIds(), (QStringList{ "b1", "have" }));
    QVERIFY(waitForPages(3));
    // The downloaded event is appended at the end while the page on show stays the first one.
    QCOMPARE(m_page->pageReminderIds(), (QStringList{ "b1", "have", "new" }));
    QCOMPARE(m_page->currentPosition(), 0);
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("nextPageBtn"))->isVisible());
    flushSettings();
    QCOMPARE(CommonFun::getEvremindList(), (QStringList{ "have", "new" }));
}

void TstRemidePage::linkInFolderLeadingOutIsRefused()
{
    const QString outside = m_env.writeFile(QStringLiteral("secret.png"), "secret");
    // A link in the folder named as the event's picture but leading to a file outside it.
    QVERIFY(QFile::link(outside, QDir(picFolder()).filePath(QStringLiteral("trap.png"))));
    // The local lookup refuses the link and reports no picture.
    QVERIFY(CReminderPicture::localPath(picFolder(), QStringLiteral("trap")).isEmpty());

    m_page->setReminderList({ reminder(QStringLiteral("event:trap")) });
    QVERIFY(m_page->pageReminderIds().isEmpty());
    // The event gets no page and no download is tried, so nothing overwrites the file outside.
    QCOMPARE(m_server.requestCount(), 0);
    QCOMPARE(CTestEnvironment::readFile(outside), QByteArray("secret"));
}

void TstRemidePage::cardTextsArePlain_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shown");

    // Markup and entities in the name and content must show as literal characters; a birthday name
    // is followed by a colon.
    QTest::newRow("name with markup") << "birthday" << "<b>Eve</b> &amp; <img src=x>" << ""
                                      << "<b>Eve</b> &amp; <img src=x>:";
    // For an anniversary the expected text shows the first line separated from the rest by space,
    // while the later line break leaves no gap, as the expected "two</a>three" shows.
    QTest::newRow("anniversary title and body run together")
        << "hire" << "" << "<i>Ten</i> years\nline <a href='x'>two</a>\nthree"
        << "<i>Ten</i> years line <a href='x'>two</a>three";
    QTest::newRow("anniversary without a line break") << "hire" << "" << "Only a title & more"
                                                      << "Only a title & more";
}

void TstRemidePage::cardTextsArePlain()
{
    QFETCH(QString, type);
    QFETCH(QString, userName);
    QFETCH(QString, content);
    QFETCH(QString, shown);

    ReminderData data = reminder(type + QStringLiteral(":c1"));
    data.setUserName(userName);
    data.setContent(content);
    m_page->setReminderList({ data });
    // Anniversaries use hireWidget; every other type looks in birthWidget.
    const QWidget *card = m_page->findChild<QWidget *>(type == QLatin1String("hire") ? "hireWidget" : "birthWidget");
    QVERIFY(card);
    const QLabel *label = card->findChild<QLabel *>();
    QVERIFY(label);
    // Spacing aside, the texts show as the server sent them.
    QVERIFY2(shownText(label).simplified().contains(shown), qPrintable(shownText(label)));
    if (type == QLatin1String("birthday"))
        QVERIFY(shownText(label).startsWith(QObject::tr("dearLittleTiv")));
}

void TstRemidePage::cardsAreTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("greeting");

    // Both greetings end in the fixed user name Ann followed by a colon.
    QTest::newRow("English") << "en" << "Dear Ann:";
    QTest::newRow("Chinese") << "zh_CN" << QStringLiteral("亲爱的Ann:");
}

// Every text of the birthday card and the window's title come from the
// translations; no key shows.
void TstRemidePage::cardsAreTranslated()
{
    QFETCH(QString, language);
    QFETCH(QString, greeting);

    CTestTranslation translator;
    QVERIFY(translator.install(language));
    RemidePage page;
    page.setReminderList({ reminder(QStringLiteral("birthday:b1")) });
    // The translation is removed before reading, so the texts checked are those set while it was
    // installed.
    translator.remove();

    const QString text = shownText(page.findChild<QWidget *>("birthWidget")->findChild<QLabel *>());
    QVERIFY2(text.startsWith(greeting), qPrintable(text));
    // None of the raw translation keys may reach the card.
    for (const char *key : { "dearLittleTiv", "remindeBirthFirstLine", "remindeBirthSecondLine", "remindeBirthLastLine" })
        QVERIFY2(!text.contains(QLatin1String(key)), key);
    // The title must be translated too, not left as its key.
    QVERIFY(page.windowTitle() != QLatin1String("linkpage"));
}

void TstRemidePage::linkOpening_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QUrl>("opened");

    QTest::newRow("http") << "http://a.example/x?y=1" << QUrl("http://a.example/x?y=1");
    QTest::newRow("https") << "https://a.example/" << QUrl("https://a.example/");
    QTest::newRow("upper-case scheme") << "HTTPS://a.example/" << QUrl("https://a.example/");
    QTest::newRow("mixed-case scheme") << "Http://a.example/" << QUrl("http://a.example/");
    QTest::newRow("no scheme") << "www.a.example/p" << QUrl("http://www.a.example/p");
    QTest::newRow("no scheme, with a port") << "a.example:8080/p" << QUrl("http://a.example:8080/p");
    QTest::newRow("file") << "file:///etc/passwd" << QUrl();
    QTest::newRow("javascript") << "javascript:alert(1)" << QUrl();
    QTest::newRow("custom scheme") << "myapp://run?x=1" << QUrl();
    QTest::newRow("scheme starting with http") << "http-x:payload" << QUrl();
    QTest::newRow("no link") << "" << QUrl();
}

// A release anywhere on the page opens its link, when the browser may have it.
void TstRemidePage::linkOpening()
{
    QFETCH(QString, link);
    QFETCH(QUrl, opened);

    putPicture(QStringLiteral("e1.png"));
    m_page->setReminderList({ reminder(QStringLiteral("event:e1"), QStringLiteral("e1"), link) });
    // Any non-empty link gets the pointing hand, even one that will be refused.
    QCOMPARE(m_page->cursor().shape(), link.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // A bare release with no press before it is enough to open the link.
    QTest::mouseRelease(m_page.get(), Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(m_links.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{ opened });

    // The close button's own release opens nothing.
    m_links.urls.clear();
    QPushButton *close = m_page->findChild<QPushButton *>(QStringLiteral("closeBtn"));
    // The close button hides the window without opening the link.
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(m_links.urls.isEmpty());
    QVERIFY(!m_page->isVisible());
}

void TstRemidePage::arrowsAndKeys()
{
    // The arrows are found before any list is set; the same buttons serve every later list.
    QPushButton *previous = m_page->findChild<QPushButton *>(QStringLiteral("prePageBtn"));
    QPushButton *next = m_page->findChild<QPushButton *>(QStringLiteral("nextPageBtn"));
    m_page->setReminderList({ reminder(QStringLiteral("birthday:b1")) });
    QVERIFY(!previous->isVisible() && !next->isVisible());
    // With one page both arrows are hidden and Right keys do nothing.
    QTest::keyClick(m_page.get(), Qt::Key_Right);
    QCOMPARE(m_page->currentPosition(), 0);

    m_page->setReminderList({ reminder(QStringLiteral("birthday:b2")), reminder(QStringLiteral("hire:h2")),
                              reminder(QStringLiteral("hire:h3")) });
    QTest::keyClick(m_page.get(), Qt::Key_Right);
    QCOMPARE(m_page->currentPosition(), 1);
    QVERIFY(previous->isVisible() && next->isVisible());
    QTest::keyClick(m_page.get(), Qt::Key_Right);
    QCOMPARE(m_page->currentPosition(), 2);
    QVERIFY(!next->isVisible());
    // Right on the last page stays there; the next arrow hides on the last page and the previous
    // arrow on the first.
    QTest::keyClick(m_page.get(), Qt::Key_Right);
    QCOMPARE(m_page->currentPosition(), 2);
    QTest::keyClick(m_page.get(), Qt::Key_Left);
    QTest::keyClick(m_page.get(), Qt::Key_Left);
    QCOMPARE(m_page->currentPosition(), 0);
    QVERIFY(!previous->isVisible() && next->isVisible());
}

void TstRemidePage::dragKeepsTheWindowReachable_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("placed");

    // Clamping keeps 10 pixels of the 880 by 610 window inside the area: far right gives 1600 - 10
    // = 1590 and 1000 - 10 = 990, far left gives 10 - 880 = -870 and 10 - 610 = -600.
    QTest::newRow("inside") << QPoint(100, 50) << QPoint(100, 50);
    QTest::newRow("far right and down") << QPoint(5000, 5000) << QPoint(1590, 990);
    QTest::newRow("far left and up") << QPoint(-5000, -5000) << QPoint(-870, -600);
}

void TstRemidePage::dragKeepsTheWindowReachable()
{
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, placed);

    const QRect area(0, 0, 1600, 1000);
    QCOMPARE(RemidePage::clampedDragPosition(wanted, area, QSize(880, 610)), placed);
    // Centring gives (1600 - 880) / 2 = 360 and (1000 - 610) / 2 = 195.
    QCOMPARE(RemidePage::centredPosition(area, QSize(880, 610)), QPoint(360, 195));
}

ORVANE_TEST_MAIN(TstRemidePage)

#include "tst_remidepage.moc"
