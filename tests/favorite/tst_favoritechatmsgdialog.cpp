/*
 * Tests the saved chat-record viewer by driving its real web page and reading the page back
 * through JavaScript. Each test starts from init, which creates a fresh signed-in user and a
 * per-run database, marks the client connected and installs bus recorders. It also hooks the chat
 * recorder so that it answers in-use queries and writes the files that download events name, and
 * finally shows a viewer and waits for its page. The tests then call the viewer or click in its
 * page, and check card attributes, recorded bus events, the URLs handed to the desktop and the
 * questions put to the save asker. cleanup undoes all of this in reverse, and the save asker is
 * installed once for the whole run by initTestCase and removed by cleanupTestCase.
 */
#include "BaseDialogEx.h"
#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CDiskSpace.h"
#include "CEventPayload.h"
#include "CModalDialogDriver.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DBFavorite.h"
#include "FavoriteChatMsgDialog.h"
#include "FavoriteFileManager.h"
#include "MainSignalSender.h"
#include "MessageData.h"
#include "SysUIData.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace BusGuids;

namespace {

// A record with only its content set, for showChatMessage; any HTML in the content goes to the
// page as it stands.
MessageData textRecord(const QString &content)
{
    MessageData message;
    message.setContent(content);
    return message;
}

// A file record with id, name and size text; the default "2048" is what
// cardStartsFromTheStoredPath compares against CommonFun::getFileSizeText(2048).
MessageData fileRecord(const QString &id, const QString &name, const QString &size = QStringLiteral("2048"))
{
    MessageData message;
    message.setFileId(id);
    message.setFileName(name);
    message.setFileSizeText(size);
    return message;
}

// The fully encoded file URL, the form the page's src attributes are compared against, so a space
// in a path appears as %20.
QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// Every text of a dialog's labels, to tell which message it shows.
QStringList labelTexts(QWidget *dialog)
{
    QStringList texts;
    // findChildren searches recursively, so labels nested in layouts or frames count too; empty
    // labels are skipped so that joined texts carry no empty pieces.
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

// The network of a viewer's web page, on which the loads of the page fail
// as the load of a file that has gone does, as many times as asked; the
// page's other files go through.
class FailingPageNetwork : public QNetworkAccessManager
{
public:
    // Parented to the page, so it is deleted along with the viewer that owns the page.
    FailingPageNetwork(int failures, QObject *page)
        : QNetworkAccessManager(page)
        , m_failures(failures)
    {
    }

    // Counts every request for index.html, failed or not, so a page that loads at its third try
    // reports 3.
    int pageLoads() const { return m_pageLoads; }

protected:
    // Only requests whose file name is index.html are counted, because || short-circuits before
    // the increment. With failures 2: the first page load sees 0 < 2 and fails, the second sees 1
    // < 2 and fails, and the third sees 2 >= 2 and goes through, leaving the count at 3.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (request.url().fileName() != QLatin1String("index.html") || m_pageLoads++ >= m_failures)
            return QNetworkAccessManager::createRequest(op, request, data);
        // The copy keeps the request's other settings; only its URL is moved to the same file name
        // inside the empty directory, so the load fails as for a deleted file.
        QNetworkRequest gone(request);
        gone.setUrl(QUrl::fromLocalFile(m_gone.filePath(QStringLiteral("index.html"))));
        return QNetworkAccessManager::createRequest(op, gone, data);
    }

private:
    // Never written to, so index.html never exists in it; it is removed along with the network.
    QTemporaryDir m_gone;
    int m_failures;
    int m_pageLoads = 0;
};

} // namespace

// The free space of every disk, as a test sets it; nothing when unknown.
class FreeSpace : public CDiskSpace::Backend
{
public:
    // An empty optional stands for a disk that cannot be asked; set it to give one byte count.
    std::optional<qint64> answer;
    // The path is ignored, so every disk reports the same answer.
    std::optional<qint64> freeBytes(const QString &) override { return answer; }
};

// The saved chat-record viewer on its real page, loaded from a temporary
// data root, with the chat service plug-in moving the files (a recorder
// that writes what a download request names) and the desktop recorded.
class TstFavoriteChatMsgDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void textIsShownOnceThePageHasLoaded();
    void pageLoadsAtALaterTry();
    void pageThatNeverLoads();
    void webLinksTakeTheSkinColour_data();
    void webLinksTakeTheSkinColour();
    void cardStartsFromTheStoredPath_data();
    void cardStartsFromTheStoredPath();
    void receivedFileGetsAFreeName_data();
    void receivedFileGetsAFreeName();
    void receiveShowsProgressThenTheFile();
    void freeSpaceDecides_data();
    void freeSpaceDecides();
    void runningDownloadIsAdopted();
    void cancelLeavesTheCardUndownloaded();
    void saveAsKeepsTheOldFileUntilSuccess();
    void saveAsWithALocalCopyCopiesIt();
    void offlineOperations_data();
    void offlineOperations();
    void operationsUseTheStoredPathOnly();
    void missingFileIsForgotten_data();
    void missingFileIsForgotten();
    void linkRules_data();
    void linkRules();
    void hostileNamesStayLiteral();
    void menuEntries_data();
    void menuEntries();
    void copyPutsThePictureOnTheClipboard();
    void copyOfSelectedTextAddsPlainText();
    void escapeKeepsTheViewerOpen();
    void picturesAreReplaced_data();
    void picturesAreReplaced();
    void pictureViewerShowsTheUsersPictures_data();
    void pictureViewerShowsTheUsersPictures();
    void skinColourReachesThePage_data();
    void skinColourReachesThePage();
    void theViewerInBothLanguages_data();
    void theViewerInBothLanguages();

private:
    // Replaces m_viewer with a new shown viewer and returns only once its page has loaded.
    void showViewer();
    // A new viewer whose page loads fail as often as given, from its first on.
    FailingPageNetwork *viewerWithFailingPage(int failures);
    // Runs a script in the viewer's main frame and returns its value synchronously.
    QVariant js(const QString &script) const;
    QString card(const QString &attribute) const;
    QString cardText(const QString &selector) const;
    void clickOperation(int slot) const;
    QString storedFile(const QString &id, const QString &name, const QByteArray &content = "OLD");
    void progress(const QString &id, qint64 done, qint64 total);
    void finish(const QString &id, bool success);
    // The part files the plug-in was asked to write, in order.
    QStringList requestedDownloads() const;
    BaseDialogEx *shownTip() const;
    // A picture's place in the user's folder, which is created.
    QString picturePath(const QString &name) const;
    void grabInto(const QString &fileName) const;

    // Must be valid before any test runs; makeFolder gives the per-run database and chosen
    // folders.
    CTestEnvironment m_env;
    // English for the whole run, so the English texts the tests expect match the viewer's.
    CTestTranslation m_language;
    // The URLs the viewer asked the desktop to open, in order; init empties the list.
    CTestLinkCatcher m_desktop;
    // Recreated in each init and released last in cleanup, after the databases are closed.
    std::unique_ptr<CTestSignedInUser> m_user;
    // A QPointer turns null if the viewer deletes itself, which escapeKeepsTheViewerOpen checks,
    // and it makes delete m_viewer.data() harmless when nothing is left.
    QPointer<FavoriteChatMsgDialog> m_viewer;
    // Returned by CBusRecorder::install in each init, after cleanup's reset has dropped the
    // previous recorder.
    CBusRecorder *m_chat = nullptr;
    // The bytes the hook writes at each path a download event names; "NEW" tells a fresh download
    // apart from the "OLD" and "LOCAL" files the tests seed.
    QByteArray m_pluginWrites;
    // Paths the chat window says are in use.
    QStringList m_inUse;
    // What the save asker returns; init empties it, and tests set it before any operation that
    // asks.
    QString m_saveAnswer;
    // Each question the asker received, stored as caption, proposed path and filter joined by '|'.
    QStringList m_saveQuestions;
    // Incremented by each init, so every test gets its own database and chosen folders, such as
    // db1 and then db2.
    int m_run = 0;
};

void TstFavoriteChatMsgDialog::initTestCase()
{
    // Every test depends on the environment's folders, so an invalid one stops the run here.
    QVERIFY(m_env.isValid());
    QVERIFY(m_language.install(QStringLiteral("en")));
    // The asker is static on the dialog class, so it is set once for all viewers; capturing this
    // holds because the test object outlives every test, and cleanupTestCase removes it.
    FavoriteChatMsgDialog::setSaveFileAsker(
        [this](const QString &caption, const QString &proposed, const QString &filter) {
            // One string per question lets tests check the proposal and the filter with endsWith
            // or startsWith.
            m_saveQuestions << caption + QLatin1Char('|') + proposed + QLatin1Char('|') + filter;
            return m_saveAnswer;
        });
}

void TstFavoriteChatMsgDialog::cleanupTestCase()
{
    FavoriteChatMsgDialog::setSaveFileAsker({});
}

void TstFavoriteChatMsgDialog::init()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("u1"));
    // A fresh database folder per run, so favourite rows from one test never reach the next.
    QVERIFY(DB::initByUserName(QStringLiteral("u1"), m_env.makeFolder(QStringLiteral("db%1").arg(++m_run)), true));
    // Reset here on every test because offlineOperations switches the connection off.
    CommonFun::setConnected(true);
    m_chat = CBusRecorder::install(chatService);
    // Installing this recorder as well lets forwarded events be seen with it as their receiver in
    // operationsUseTheStoredPathOnly.
    CBusRecorder::install(kestoview);
    m_pluginWrites = "NEW";
    m_inUse.clear();
    m_saveAnswer.clear();
    m_saveQuestions.clear();
    m_desktop.urls.clear();
    // For 4296 the hook reads a path from the payload and overwrites the payload in place with
    // whether m_inUse holds that path; for 4725 it writes m_pluginWrites at the payload's fourth
    // field, the same field requestedDownloads reports.
    m_chat->onEvent = [this](BaseEvent *event) {
        if (event->getMessageId() == 4296) {
            const QString path = std::get<0>(CEventPayload::read<QString>(event->getPayload()));
            event->setPayload(CEventPayload::write(m_inUse.contains(path)));
        } else if (event->getMessageId() == 4725) {
            const auto fields = CEventPayload::read<QString, QString, QString, QString, qint64>(event->getPayload());
            writeTestFile(std::get<3>(fields), m_pluginWrites);
        }
    };
    // Shown last, after the recorders and the hook are in place, so the new viewer's page load and
    // events meet them.
    showViewer();
}

void TstFavoriteChatMsgDialog::cleanup()
{
    // Safe when the viewer is already gone, because a null QPointer yields a null pointer to
    // delete.
    delete m_viewer.data();
    // The file manager lives for the process; no download outlives a test.
    for (const QString &id : { QStringLiteral("f1"), QStringLiteral("f'\"<1>") })
        FavoriteFileManager::getInstance()->cancelDownload(id);
    // Tips and message boxes are top-level BaseDialogEx windows; deleting them keeps shownTip from
    // finding one left by an earlier test.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<BaseDialogEx *>(window))
            delete window;
    CBusRecorder::reset();
    // The databases are closed before the user that owns them is released.
    DB::closeAllDataBase();
    m_user.reset();
}

void TstFavoriteChatMsgDialog::showViewer()
{
    m_viewer = new FavoriteChatMsgDialog;
    // A fixed size keeps the grabbed pictures and the click coordinates stable between runs.
    m_viewer->resize(600, 420);
    m_viewer->show();
    // The page loads asynchronously from the event loop, and every js call needs it, so tests
    // start only after this wait of up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_viewer->isPageLoaded(), 15000);
}

QVariant TstFavoriteChatMsgDialog::js(const QString &script) const
{
    // The web view is looked up by its object name on every call, so a viewer replaced mid-test is
    // still found.
    return m_viewer->findChild<QWebView *>(QStringLiteral("webView"))->page()->mainFrame()->evaluateJavaScript(script);
}

QString TstFavoriteChatMsgDialog::card(const QString &attribute) const
{
    // Reads from the first .fileCard only; each test shows at most one file card at a time.
    return js(QStringLiteral("document.querySelector('.fileCard').getAttribute('%1')").arg(attribute)).toString();
}

QString TstFavoriteChatMsgDialog::cardText(const QString &selector) const
{
    // The selector is inserted after ".fileCard ", so it matches descendants of that card.
    return js(QStringLiteral("document.querySelector('.fileCard %1').textContent").arg(selector)).toString();
}

void TstFavoriteChatMsgDialog::clickOperation(int slot) const
{
    // The attribute value sits in single quotes, so the whole selector is in double quotes; slot 1
    // receives or opens, slot 2 saves as or opens the folder.
    js(QStringLiteral("document.querySelector(\".fileOperation[data-slot='%1']\").click()").arg(slot));
}

QString TstFavoriteChatMsgDialog::storedFile(const QString &id, const QString &name, const QByteArray &content)
{
    // The file goes under the user's data path in "stored", and its path is saved in the file
    // manager, which is where the cards look for a local copy.
    const QString path = m_user->userSetting()->getUserDataPath() + QStringLiteral("/stored/") + name;
    writeTestFile(path, content);
    FavoriteFileManager::getInstance()->saveLocalPath(id, path);
    return path;
}

void TstFavoriteChatMsgDialog::progress(const QString &id, qint64 done, qint64 total)
{
    // Emitted on the global sender just as the file manager would report it; only cards with the
    // same id are meant to react.
    emit MainSignalSender::instance()->signal_favoriteFileDownloadProgress(id, done, total);
}

void TstFavoriteChatMsgDialog::finish(const QString &id, bool success)
{
    // The third argument is left empty in every test.
    emit MainSignalSender::instance()->signal_favoriteFileDownloadFinished(id, success, QString());
}

QStringList TstFavoriteChatMsgDialog::requestedDownloads() const
{
    QStringList paths;
    // Reads the fourth field of each recorded 4725 event in the order recorded, the same field the
    // hook writes to.
    for (const RecordedEvent &event : CBusRecorder::events(4725))
        paths << std::get<3>(CEventPayload::read<QString, QString, QString, QString, qint64>(event.payload));
    return paths;
}

QString TstFavoriteChatMsgDialog::picturePath(const QString &name) const
{
    const QString folder = m_user->userSetting()->getUserDataPath() + QStringLiteral("/pictures");
    // Creates the folder but not the file; callers save the picture themselves.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

BaseDialogEx *TstFavoriteChatMsgDialog::shownTip() const
{
    // Returns the first visible top-level BaseDialogEx, or null; cleanup's deletions keep earlier
    // tests' tips out of this.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *tip = qobject_cast<BaseDialogEx *>(window))
            if (tip->isVisible())
                return tip;
    return nullptr;
}

void TstFavoriteChatMsgDialog::textIsShownOnceThePageHasLoaded()
{
    // Shown at once after construction, before the page is there: the
    // record waits for it, and what was cleared before never shows.
    auto *viewer = new FavoriteChatMsgDialog;
    QPointer<FavoriteChatMsgDialog> guard(viewer);
    // Shown before the page exists: this record is cleared by clearWeb next, so it must never
    // appear.
    viewer->showChatMessage(textRecord(QStringLiteral("dropped")));
    viewer->clearWeb();
    viewer->showChatMessage(textRecord(QStringLiteral("first <b>bold</b>")));
    viewer->showChatMessage(textRecord(QStringLiteral("second")));
    QVERIFY(!viewer->isPageLoaded());
    // The viewer from init is deleted so that only the viewer under test has a page.
    delete m_viewer.data();
    m_viewer = viewer;
    QTRY_VERIFY_WITH_TIMEOUT(m_viewer->isPageLoaded(), 15000);
    // The messages' inner HTML is joined with '|', so both order and unescaped markup are checked:
    // "first <b>bold</b>|second".
    QCOMPARE(js("Array.prototype.map.call(document.querySelectorAll('.favoriteMessage'),"
                " function (m) { return m.innerHTML; }).join('|')")
                 .toString(),
             QStringLiteral("first <b>bold</b>|second"));
    // The user's bubble setting (on by default) reached the page.
    QCOMPARE(js("document.querySelectorAll('.favoriteMessage.bubble').length").toInt(), 2);
    // Read straight from the page's bridge object, so the viewer is expected to hand over an empty
    // newline string.
    QCOMPARE(js("messageObject.strNewLine").toString(), QString());

    // After the page has loaded, clearWeb removes both earlier messages at once, leaving only
    // "third".
    m_viewer->clearWeb();
    m_viewer->showChatMessage(textRecord(QStringLiteral("third")));
    QCOMPARE(js("document.getElementById('messages').textContent").toString().trimmed(), QStringLiteral("third"));
}

FailingPageNetwork *TstFavoriteChatMsgDialog::viewerWithFailingPage(int failures)
{
    // The viewer from init is deleted first, so only the new viewer's page uses the failing
    // network.
    delete m_viewer.data();
    m_viewer = new FavoriteChatMsgDialog;
    QWebPage *page = m_viewer->findChild<QWebView *>(QStringLiteral("webView"))->page();
    // Owned by the page; the counter starts at zero, so failures counts from the very first load.
    auto *network = new FailingPageNetwork(failures, page);
    // Before the viewer's first load, which starts from the event loop.
    page->setNetworkAccessManager(network);
    return network;
}

// Two loads of the page fail; the third brings it, and what was shown
// meanwhile appears, once.
void TstFavoriteChatMsgDialog::pageLoadsAtALaterTry()
{
    // With two failures the third load passes, as traced in createRequest, giving a count of 3.
    const FailingPageNetwork *network = viewerWithFailingPage(2);
    m_viewer->showChatMessage(textRecord(QStringLiteral("kept")));

    QTRY_VERIFY2_WITH_TIMEOUT(m_viewer->isPageLoaded(), "the page never loaded at its third try", 15000);
    QCOMPARE(network->pageLoads(), 3);
    // The record shown while every load was failing appears exactly once, not once per try.
    QCOMPARE(js("document.getElementById('messages').textContent").toString().trimmed(), QStringLiteral("kept"));
    m_viewer->showChatMessage(textRecord(QStringLiteral("more")));
    QCOMPARE(js("document.querySelectorAll('.favoriteMessage').length").toInt(), 2);
}

// Three reloads after the first failure, then the viewer gives up: no
// further load, the records shown are dropped, the user reads why in place
// of a blank page, and the viewer stays usable.
void TstFavoriteChatMsgDialog::pageThatNeverLoads()
{
    // So many failures that every load in this test fails.
    const FailingPageNetwork *network = viewerWithFailingPage(100);
    // Counts each finished load along with its success flag.
    QSignalSpy finished(m_viewer->findChild<QWebView *>(QStringLiteral("webView")), &QWebView::loadFinished);
    m_viewer->showChatMessage(textRecord(QStringLiteral("dropped")));

    // Four finished loads are the first try plus three reloads.
    QTRY_VERIFY2_WITH_TIMEOUT(finished.count() >= 4, "the page was not tried four times", 15000);
    // Where a further reload would start.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Still four after the event loop has run, so no fifth load was started.
    QCOMPARE(network->pageLoads(), 4);
    QCOMPARE(finished.count(), 4);
    // Every finished load reported failure.
    for (const QList<QVariant> &result : finished)
        QVERIFY(!result.first().toBool());
    QVERIFY(!m_viewer->isPageLoaded());
    auto *failure = m_viewer->findChild<QLabel *>(QStringLiteral("failLabel"));
    QVERIFY2(failure && failure->isVisibleTo(m_viewer), "the viewer did not say that its page failed");
    // The key passes through the installed translation, so the label is compared with whatever tr
    // gives for it.
    QCOMPARE(failure->text(), QObject::tr("favoriteChatLoadFail"));
    QVERIFY(!m_viewer->findChild<QWebView *>(QStringLiteral("webView"))->isVisibleTo(m_viewer));

    // None of these calls may start another load: the count stays at 4 and the page stays
    // unloaded.
    m_viewer->clearWeb();
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("a.pdf")));
    m_viewer->changeSkin();
    m_viewer->ReplacePic(QStringLiteral("p.png"), QStringLiteral("p1"), false);
    QCoreApplication::processEvents();
    QCOMPARE(network->pageLoads(), 4);
    QVERIFY(!m_viewer->isPageLoaded());
}

void TstFavoriteChatMsgDialog::webLinksTakeTheSkinColour_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("linkClass");
    QTest::addColumn<QString>("style");

    QTest::newRow("web link without colour") << "<a onfocus='this.blur()' href='web://urllink//a.com'>a.com</a>"
                                             << "UNITECLASS" << "color:#33af56";
    // The old blue is swapped for the skin colour in place, so its trailing semicolon stays.
    QTest::newRow("the old blue") << "<a onfocus='this.blur()' href='web://urllink//a.com' style='color:#247eff;'>a</a>"
                                  << "UNITECLASS" << "color:#33af56;";
    // An http link is left as it is; a missing attribute reads back as an empty string.
    QTest::newRow("not a web link") << "<a onfocus='this.blur()' href='http://a.com'>a.com</a>" << QString()
                                    << QString();
}

void TstFavoriteChatMsgDialog::webLinksTakeTheSkinColour()
{
    QFETCH(QString, anchor);
    QFETCH(QString, linkClass);
    QFETCH(QString, style);
    m_viewer->showChatMessage(textRecord(QStringLiteral("see ") + anchor));
    QCOMPARE(js("document.querySelector('.favoriteMessage a').getAttribute('class')").toString(), linkClass);
    QCOMPARE(js("document.querySelector('.favoriteMessage a').getAttribute('style')").toString(), style);
}

void TstFavoriteChatMsgDialog::cardStartsFromTheStoredPath_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("operations");
    QTest::addColumn<bool>("rowKept");

    // rowKept says whether the favourite row for f1 still names a path after the card is built.
    QTest::newRow("nothing stored") << QString() << false << "unDownloaded" << "receive saveAs transmit" << false;
    QTest::newRow("downloaded") << "stored/report.pdf" << true << "downloaded" << "openFile openFolder transmit"
                                << true;
    QTest::newRow("file gone") << "stored/report.pdf" << false << "unDownloaded" << "receive saveAs transmit"
                               << false;
    // A path in the table that leads outside the user's folders is not
    // offered, but not forgotten either.
    QTest::newRow("outside the user's folders") << "/tmp" << true << "unDownloaded" << "receive saveAs transmit"
                                                << true;
}

void TstFavoriteChatMsgDialog::cardStartsFromTheStoredPath()
{
    QFETCH(QString, stored);
    QFETCH(bool, fileThere);
    QFETCH(QString, status);
    QFETCH(QString, operations);
    QFETCH(bool, rowKept);

    QString path;
    // An absolute value stands for a path outside the user's folders, made in a temporary
    // directory under /tmp.
    if (stored.startsWith(QLatin1Char('/'))) {
        QTemporaryDir outside(QStringLiteral("/tmp/favoutsideXXXXXX"));
        QVERIFY(outside.isValid());
        // The QTemporaryDir object ends at the closing brace, but the file must outlive it until
        // the card is built; the directory is removed at the end of the test.
        outside.setAutoRemove(false);
        path = outside.filePath(QStringLiteral("report.pdf"));
        QVERIFY(writeTestFile(path, "OUT"));
        FavoriteFileManager::getInstance()->saveLocalPath(QStringLiteral("f1"), path);
    } else if (!stored.isEmpty()) {
        path = storedFile(QStringLiteral("f1"), QStringLiteral("report.pdf"));
        // The path is stored and then the file is deleted, giving the "file gone" row.
        if (!fileThere)
            QFile::remove(path);
    }
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));

    QCOMPARE(card("data-status"), status);
    // The operations' names are joined with spaces, so order matters: "openFile openFolder
    // transmit" for a downloaded card.
    QCOMPARE(js("Array.prototype.map.call(document.querySelectorAll('.fileOperation'),"
                " function (a) { return a.getAttribute('data-operation'); }).join(' ')")
                 .toString(),
             operations);
    QCOMPARE(cardText(".fileStatus"),
             status == QLatin1String("downloaded") ? QStringLiteral("Downloaded") : QStringLiteral("Not downloaded"));
    // The card shows the same size text that CommonFun produces for the record's 2048 bytes.
    QCOMPARE(cardText(".fileSize"), CommonFun::getFileSizeText(2048));
    // The status icon shows inline only on a downloaded card.
    QCOMPARE(js("document.querySelector('.fileStatusIcon').style.display").toString(),
             status == QLatin1String("downloaded") ? QStringLiteral("inline") : QStringLiteral("none"));
    // A gone file drops the row, while a path outside the user's folders keeps it even though it
    // is not offered.
    QCOMPARE(!DBFavorite::getFavoriteFilePath(QStringLiteral("f1")).isEmpty(), rowKept);
    if (stored.startsWith(QLatin1Char('/')))
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
}

void TstFavoriteChatMsgDialog::receivedFileGetsAFreeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("inUse");
    QTest::addColumn<QString>("expected");

    // Each row gives the name, the files already in the receive folder, the paths reported as in
    // use, and the name the download should take.
    QTest::newRow("free") << "report.pdf" << QStringList() << QStringList() << "report.pdf";
    // report.pdf and report(1).pdf are on disk, so counting goes on to report(2).pdf.
    QTest::newRow("two taken") << "report.pdf" << QStringList { "report.pdf", "report(1).pdf" } << QStringList()
                               << "report(2).pdf";
    // report(1).pdf is not on disk, but the hook reports it in use, so it is skipped just as a
    // file on disk would be.
    QTest::newRow("in use by the chat window") << "report.pdf" << QStringList { "report.pdf" }
                                               << QStringList { "report(1).pdf" } << "report(2).pdf";
    QTest::newRow("no suffix") << "README" << QStringList { "README" } << QStringList() << "README(1)";
    // The counter goes before the last suffix only, so a.tar.gz becomes a.tar(1).gz.
    QTest::newRow("two dots") << "a.tar.gz" << QStringList { "a.tar.gz" } << QStringList() << "a.tar(1).gz";
    // Only the file name is kept, so the download lands directly in the receive folder.
    QTest::newRow("leads out of the folder") << "../../escape.pdf" << QStringList() << QStringList()
                                             << "escape.pdf";
}

void TstFavoriteChatMsgDialog::receivedFileGetsAFreeName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, present);
    QFETCH(QStringList, inUse);
    QFETCH(QString, expected);

    // Files are seeded in the same folder that the viewer receives into.
    const QString folder = m_user->userSetting()->getTransFilePath();
    for (const QString &file : present)
        QVERIFY(writeTestFile(folder + QLatin1Char('/') + file, "OLD"));
    for (const QString &file : inUse)
        m_inUse << folder + QLatin1Char('/') + file;
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), name));
    clickOperation(1);

    // Exactly one download is requested, and it writes the part file of the free name.
    QCOMPARE(requestedDownloads(), QStringList { FavoriteFileManager::partPath(folder + QLatin1Char('/') + expected) });
    QCOMPARE(card("data-status"), QStringLiteral("downloading"));
}

void TstFavoriteChatMsgDialog::receiveShowsProgressThenTheFile()
{
    const QString target = m_user->userSetting()->getTransFilePath() + QStringLiteral("/report.pdf");
    // A size of 100 makes the reported bytes read directly as percentages.
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf"), QStringLiteral("100")));
    clickOperation(1);
    QCOMPARE(cardText(".fileStatus"), QStringLiteral("Downloading"));

    progress(QStringLiteral("f1"), 40, 100);
    // 40 of 100 bytes is shown as "40%".
    QCOMPARE(cardText(".fileProgress"), QStringLiteral("40%"));
    // Another file's progress is not this card's.
    progress(QStringLiteral("other"), 90, 100);
    QCOMPARE(cardText(".fileProgress"), QStringLiteral("40%"));

    // The hook has already written "NEW" at the part path; reading it at the target below shows
    // those bytes ended up under the target's name.
    finish(QStringLiteral("f1"), true);
    QCOMPARE(card("data-status"), QStringLiteral("downloaded"));
    QCOMPARE(card("data-localpath"), target);
    QCOMPARE(cardText(".fileStatus"), QStringLiteral("Downloaded"));
    QCOMPARE(js("document.querySelector(\".fileOperation[data-slot='1']\").textContent").toString(),
             QStringLiteral("Open"));
    QCOMPARE(CTestEnvironment::readFile(target), QByteArray("NEW"));
    // A successful download saves the target path as the favourite row.
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")), target);

    // Slot 1 now opens, and the desktop gets exactly the target file's URL.
    clickOperation(1);
    QCOMPARE(m_desktop.urls, QList<QUrl> { QUrl::fromLocalFile(target) });
}

void TstFavoriteChatMsgDialog::freeSpaceDecides_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("downloads");

    // The file is 2048 bytes; 1 << 20, which is 1048576 bytes, is enough.
    QTest::newRow("enough") << true << qint64(1 << 20) << true;
    // Free space equal to the 2048-byte size still counts as too little.
    QTest::newRow("too little") << true << qint64(2048) << false;
    // A disk that cannot be asked does not stop the download.
    QTest::newRow("unknown") << false << qint64(0) << true;
}

void TstFavoriteChatMsgDialog::freeSpaceDecides()
{
    QFETCH(bool, known);
    QFETCH(qint64, free);
    QFETCH(bool, downloads);

    FreeSpace disk;
    if (known)
        disk.answer = free;
    // The backend is set only around the click and reset straight after, so the global never
    // points at this function's local once it returns.
    CDiskSpace::setBackend(&disk);
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf"), QStringLiteral("2048")));
    clickOperation(1);
    CDiskSpace::setBackend(nullptr);

    QCOMPARE(requestedDownloads().size(), downloads ? 1 : 0);
    QCOMPARE(card("data-status"), downloads ? QStringLiteral("downloading") : QStringLiteral("unDownloaded"));
    // A tip is shown only when the download was refused.
    BaseDialogEx *noSpace = shownTip();
    QCOMPARE(noSpace != nullptr, !downloads);
    if (noSpace) {
        QStringList buttons;
        // Only buttons visible on the tip and bearing text are gathered; on failure the message
        // lists them joined by '|'.
        for (const QPushButton *button : noSpace->findChildren<QPushButton *>())
            if (button->isVisibleTo(noSpace) && !button->text().isEmpty())
                buttons << button->text();
        QVERIFY2(buttons.contains(QStringLiteral("Clean up")) && buttons.contains(QStringLiteral("Cancel")),
                 qPrintable(buttons.join(QLatin1Char('|'))));
    }
}

void TstFavoriteChatMsgDialog::runningDownloadIsAdopted()
{
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf"), QStringLiteral("100")));
    clickOperation(1);
    // The first card has reached 30% when the page is cleared.
    progress(QStringLiteral("f1"), 30, 100);

    m_viewer->clearWeb();
    // The same id shown again takes up the running download: its status and last progress of 30%
    // carry over.
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf"), QStringLiteral("100")));
    QCOMPARE(card("data-status"), QStringLiteral("downloading"));
    QCOMPARE(cardText(".fileProgress"), QStringLiteral("30%"));
    // The finish report reaches the new card, not only the cleared one.
    finish(QStringLiteral("f1"), true);
    QCOMPARE(card("data-status"), QStringLiteral("downloaded"));
}

void TstFavoriteChatMsgDialog::cancelLeavesTheCardUndownloaded()
{
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf"), QStringLiteral("100")));
    clickOperation(1);
    progress(QStringLiteral("f1"), 30, 100);
    // The cancel control is clicked inside the page, as the user would click it.
    js("document.querySelector('.fileCancel').click()");

    QCOMPARE(card("data-status"), QStringLiteral("unDownloaded"));
    QCOMPARE(cardText(".fileProgress"), QString());
    // Cancelling on the page also stops the download in the process-wide manager.
    QVERIFY(!FavoriteFileManager::getInstance()->isDownloading(QStringLiteral("f1")));
    // A late report of the cancelled download changes nothing.
    progress(QStringLiteral("f1"), 60, 100);
    QCOMPARE(cardText(".fileProgress"), QString());
}

void TstFavoriteChatMsgDialog::saveAsKeepsTheOldFileUntilSuccess()
{
    // A per-run folder holds the chosen file, which is seeded with "OLD".
    const QString folder = m_env.makeFolder(QStringLiteral("chosen%1").arg(m_run));
    m_saveAnswer = folder + QStringLiteral("/mine.pdf");
    QVERIFY(writeTestFile(m_saveAnswer, "OLD"));
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));

    clickOperation(2);
    QCOMPARE(m_saveQuestions.size(), 1);
    // The proposal ends with the record's name, followed by a filter built from its suffix:
    // "/report.pdf|(*.pdf)".
    QVERIFY(m_saveQuestions.first().endsWith(QStringLiteral("/report.pdf|(*.pdf)")));
    QCOMPARE(card("data-status"), QStringLiteral("downloading"));
    // A failed save keeps the old file's bytes and stores no path.
    finish(QStringLiteral("f1"), false);
    QCOMPARE(card("data-status"), QStringLiteral("unDownloaded"));
    QCOMPARE(CTestEnvironment::readFile(m_saveAnswer), QByteArray("OLD"));
    QVERIFY(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")).isEmpty());

    // A second try that succeeds replaces "OLD" with "NEW".
    clickOperation(2);
    finish(QStringLiteral("f1"), true);
    QCOMPARE(CTestEnvironment::readFile(m_saveAnswer), QByteArray("NEW"));
    QCOMPARE(card("data-status"), QStringLiteral("downloaded"));
    // The chosen folder is offered next time.
    QCOMPARE(CommonFun::getRecevieFilePath(), folder);
}

void TstFavoriteChatMsgDialog::saveAsWithALocalCopyCopiesIt()
{
    const QString local = storedFile(QStringLiteral("f1"), QStringLiteral("report.pdf"), "LOCAL");
    const QString folder = m_env.makeFolder(QStringLiteral("chosen%1").arg(m_run));
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));
    // The downloaded card's second operation opens the folder; saving is
    // asked for by the page as "saveAs" all the same.
    m_saveAnswer = folder + QStringLiteral("/copy.pdf");
    // The bridge's arguments are operation, file name, id, local path and size text; with a local
    // copy the save copies "LOCAL" and requests no download.
    js("messageObject.slot_onFileOperation('saveAs', 'report.pdf', 'f1', '', '2048')");
    QCOMPARE(CTestEnvironment::readFile(m_saveAnswer), QByteArray("LOCAL"));
    QVERIFY(requestedDownloads().isEmpty());

    // Onto its own copy: nothing happens.
    m_saveAnswer = local;
    // With the chosen path equal to the stored copy, the file keeps its bytes and the card stays
    // downloaded.
    js("messageObject.slot_onFileOperation('saveAs', 'report.pdf', 'f1', '', '2048')");
    QCOMPARE(CTestEnvironment::readFile(local), QByteArray("LOCAL"));
    QCOMPARE(card("data-status"), QStringLiteral("downloaded"));
    QVERIFY(requestedDownloads().isEmpty());
}

void TstFavoriteChatMsgDialog::offlineOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("localCopy");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("copied");

    // Each row gives the operation, whether a local copy exists, the expected tip, and whether a
    // copy is written.
    QTest::newRow("receive") << "receive" << false << "You are offline; the file cannot be downloaded now" << false;
    QTest::newRow("transmit") << "transmit" << false << "You are offline; the file cannot be forwarded now" << false;
    QTest::newRow("save as without a copy") << "saveAs" << false
                                            << "You are offline; the file cannot be downloaded now" << false;
    // With a stored copy, save as works offline and shows no tip.
    QTest::newRow("save as with a copy") << "saveAs" << true << QString() << true;
}

void TstFavoriteChatMsgDialog::offlineOperations()
{
    QFETCH(QString, operation);
    QFETCH(bool, localCopy);
    QFETCH(QString, tip);
    QFETCH(bool, copied);

    if (localCopy)
        storedFile(QStringLiteral("f1"), QStringLiteral("report.pdf"), "LOCAL");
    m_saveAnswer = m_env.makeFolder(QStringLiteral("chosen%1").arg(m_run)) + QStringLiteral("/copy.pdf");
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));
    // Disconnected only after the card is built, so the card starts in its normal state.
    CommonFun::setConnected(false);
    js(QStringLiteral("messageObject.slot_onFileOperation('%1', 'report.pdf', 'f1', '', '2048')").arg(operation));

    // The prompt may elide the end of its text.
    BaseDialogEx *shown = shownTip();
    // Only the tip's first 40 characters are looked for among the joined label texts, since the
    // prompt may elide the rest; an empty expected tip means no tip may carry it.
    QCOMPARE(shown ? labelTexts(shown).join(QLatin1Char('|')).contains(tip.left(40)) : false, !tip.isEmpty());
    // The chosen file exists only when a local copy could be copied there.
    QCOMPARE(QFile::exists(m_saveAnswer), copied);
    // Offline, nothing is downloaded and nothing is forwarded.
    QVERIFY(requestedDownloads().isEmpty());
    QVERIFY(CBusRecorder::events(4498).isEmpty());
}

void TstFavoriteChatMsgDialog::operationsUseTheStoredPathOnly()
{
    const QString local = storedFile(QStringLiteral("f1"), QStringLiteral("report.pdf"));
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));

    // Whatever path the page names, the stored one is opened.
    js("messageObject.slot_onFileOperation('openFile', 'report.pdf', 'f1', '/etc/passwd', '2048')");
    js("messageObject.slot_onFileOperation('openFolder', 'report.pdf', 'f1', '/etc/passwd', '2048')");
    // Both come from the stored copy: the file itself and then its folder.
    QCOMPARE(m_desktop.urls,
             (QList<QUrl> { QUrl::fromLocalFile(local), QUrl::fromLocalFile(QFileInfo(local).absolutePath()) }));

    // A card that is not on the page is nobody's.
    m_desktop.urls.clear();
    // No card with f2 is on the page, so neither call may open or download anything.
    js("messageObject.slot_onFileOperation('openFile', 'x', 'f2', '/etc/passwd', '1')");
    js("messageObject.slot_onFileOperation('receive', 'x', 'f2', '', '1')");
    QVERIFY(m_desktop.urls.isEmpty());
    QVERIFY(requestedDownloads().isEmpty());

    // Forwarding names the card's own file.
    js("messageObject.slot_onFileOperation('transmit', 'other.exe', 'f1', '/etc/passwd', '1')");
    const QVector<RecordedEvent> forwarded = CBusRecorder::events(4498);
    // The forwarded event is received only by the kestoview recorder installed in init.
    QCOMPARE(CBusRecorder::receiversOf(forwarded), QStringList { kestoview });
    // The payload carries an empty first field, the card's id, name and size text, and the
    // "favoriteFile" tag, not the page's other.exe and 1.
    QCOMPARE(forwarded.first().payload,
             CEventPayload::write(QString(), QStringLiteral("f1"), QStringLiteral("report.pdf"),
                                  QStringLiteral("2048"), QStringLiteral("favoriteFile")));
}

void TstFavoriteChatMsgDialog::missingFileIsForgotten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("forgotten");

    // Each row gives the file name, whether the stored copy is deleted, and whether its row is
    // dropped.
    QTest::newRow("file gone") << "report.pdf" << true << true;
    // The desktop does not run programs from a saved message; the copy is
    // still there and stays known.
    QTest::newRow("program not run") << "tool.sh" << false << false;
}

void TstFavoriteChatMsgDialog::missingFileIsForgotten()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QFETCH(bool, forgotten);

    // The copy is stored before the card is shown, so the card starts downloaded.
    const QString local = storedFile(QStringLiteral("f1"), name);
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), name));
    if (removed)
        QVERIFY(QFile::remove(local));

    QStringList box;
    // The handler records the modal's labels and rejects it, so the modal call returns and the
    // test can go on.
    CModalDialogDriver::whenModal([&box](QWidget *dialog) {
        box = labelTexts(dialog);
        static_cast<QDialog *>(dialog)->reject();
    });
    clickOperation(1);
    // Both rows expect the same message; only the removed file is then forgotten.
    QVERIFY(box.contains(QStringLiteral("The file has been deleted or moved.")));
    QCOMPARE(card("data-status"), forgotten ? QStringLiteral("unDownloaded") : QStringLiteral("downloaded"));
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")).isEmpty(), forgotten);
    // In neither row is anything handed to the desktop.
    QVERIFY(m_desktop.urls.isEmpty());
}

void TstFavoriteChatMsgDialog::linkRules_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("box");

    // A web link without a scheme is opened as http.
    QTest::newRow("bare host") << "web://urllink//www.example.com/a?b=1" << "http://www.example.com/a?b=1"
                               << QString();
    // An upper-case scheme and host come out in lower case.
    QTest::newRow("upper-case https") << "web://urllink//HTTPS://Example.com/x" << "https://example.com/x"
                                      << QString();
    QTest::newRow("plain http") << "http://example.com/" << "http://example.com/" << QString();
    // Script, local-file and other-program links open nothing.
    QTest::newRow("script behind web") << "web://urllink//javascript:alert(1)" << QString() << QString();
    QTest::newRow("local file") << "file:///etc/passwd" << QString() << QString();
    QTest::newRow("other program") << "mailto:a@example.com" << QString() << QString();
    // The markers STORED and STORED_FOLDER are expanded in the test into the stored copy's URL or
    // its folder's URL.
    QTest::newRow("stored file by id") << "filetransfer://urllink//f1" << "STORED" << QString();
    QTest::newRow("stored folder by id") << "dir://urllink//f1" << "STORED_FOLDER" << QString();
    // Links that name a path instead of an id are refused with a message box.
    QTest::newRow("file by path") << "filetransfer://urllink///etc/passwd" << QString()
                                  << "The file has been deleted or moved.";
    QTest::newRow("folder by path") << "dir://urllink//%2Fetc" << QString()
                                    << "The folder has been deleted or moved.";
}

void TstFavoriteChatMsgDialog::linkRules()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(QString, box);

    const QString local = storedFile(QStringLiteral("f1"), QStringLiteral("report.pdf"));
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));
    QStringList shownBox;
    // The handler is set only when a box is expected; otherwise no modal should appear.
    if (!box.isEmpty()) {
        CModalDialogDriver::whenModal([&shownBox](QWidget *dialog) {
            shownBox = labelTexts(dialog);
            static_cast<QDialog *>(dialog)->reject();
        });
    }
    // The link is clicked in the page, as the user would.
    js(QStringLiteral("var a = document.createElement('a'); a.href = %1; a.textContent = 'link';"
                      " document.body.appendChild(a); a.click();")
           .arg(QStringLiteral("'") + link + QStringLiteral("'")));

    QList<QUrl> expected;
    if (opened == QLatin1String("STORED"))
        expected << QUrl::fromLocalFile(local);
    else if (opened == QLatin1String("STORED_FOLDER"))
        expected << QUrl::fromLocalFile(QFileInfo(local).absolutePath());
    else if (!opened.isEmpty())
        expected << QUrl(opened);
    QCOMPARE(m_desktop.urls, expected);
    // shownBox contains the expected text only in rows that expect a box; with no box, shownBox
    // stays empty and the check is false on both sides.
    QCOMPARE(shownBox.contains(box), !box.isEmpty());
}

void TstFavoriteChatMsgDialog::hostileNamesStayLiteral()
{
    // The name holds quotes, tags, an ampersand and a backslash, all of which must stay literal
    // through the HTML and the scripts.
    const QString name = QStringLiteral("it's \"a\" <b>x</b> & \\'); alert(1); //.pdf");
    const QString id = QStringLiteral("f'\"<1>");
    m_viewer->showFileMessage(fileRecord(id, name, QStringLiteral("100")));
    QCOMPARE(card("data-filename"), name);
    QCOMPARE(card("data-fileid"), id);
    QCOMPARE(js("document.querySelector('.fileName').getAttribute('title')").toString(), name);
    // No b element may be created from the name's markup.
    QCOMPARE(js("document.querySelectorAll('.fileCard b').length").toInt(), 0);

    // The name travels back through the page, the download's path into a
    // script call: both arrive as they are.
    const QString folder = m_env.makeFolder(QStringLiteral("it's \"here\" %1").arg(m_run));
    m_saveAnswer = folder + QStringLiteral("/a'b\".pdf");
    clickOperation(2);
    // Slot 2 saves as; the single download writes the part file of the chosen path as it is.
    QCOMPARE(requestedDownloads(), QStringList { FavoriteFileManager::partPath(m_saveAnswer) });
    // The finish report carries the hostile id and still finds its card.
    finish(id, true);
    QCOMPARE(card("data-status"), QStringLiteral("downloaded"));
    QCOMPARE(card("data-localpath"), m_saveAnswer);
    QCOMPARE(CBusRecorder::events(4725).size(), 1);
    // The download event's second field is the record's name, unchanged.
    QCOMPARE(std::get<1>(CEventPayload::read<QString, QString, QString, QString, qint64>(
                 CBusRecorder::events(4725).first().payload)),
             name);
}

void TstFavoriteChatMsgDialog::menuEntries_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("enabled");

    // Each row gives the picture under the cursor, the selected HTML, and which of the menu's
    // entries are enabled.
    QTest::newRow("picture") << "shot.png" << QString() << "Copy Select all Save as";
    // A picture whose name starts with burn_ leaves only Select all.
    QTest::newRow("burn after reading") << "burn_shot.png" << QString() << "Select all";
    QTest::newRow("missing picture") << "gone.png" << QString() << "Select all";
    // The absolute value marks a picture saved outside the user's folders.
    QTest::newRow("picture outside the user's folders") << "/tmp" << QString() << "Select all";
    QTest::newRow("selected text") << QString() << "<b>hi</b>" << "Copy Select all";
    QTest::newRow("nothing") << QString() << QString() << "Select all";
}

void TstFavoriteChatMsgDialog::menuEntries()
{
    QFETCH(QString, picture);
    QFETCH(QString, selection);
    QFETCH(QString, enabled);

    QString tag;
    // Removed on its own when the test ends; only the outside row uses it.
    QTemporaryDir outside(QStringLiteral("/tmp/favoutsideXXXXXX"));
    if (!picture.isEmpty()) {
        const QString path = picture.startsWith(QLatin1Char('/')) ? outside.filePath(QStringLiteral("shot.png"))
                                                                  : picturePath(picture);
        // gone.png is never written, so the tag names a missing file.
        if (picture != QLatin1String("gone.png"))
            QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(path));
        tag = QStringLiteral("<img src=\"%1\"/>").arg(fileUrl(path));
    }
    // The bridge receives an empty first argument, the picture's tag and the selection; both are
    // inserted inside single quotes.
    js(QStringLiteral("messageObject.slot_htmlContextMenu('', '%1', '%2')").arg(tag, selection));

    auto *menu = m_viewer->findChild<QMenu *>();
    QVERIFY(menu);
    QStringList entries;
    QStringList shown;
    for (QAction *action : menu->actions()) {
        entries << action->text();
        if (action->isEnabled())
            shown << action->text();
    }
    // The menu always lists all three entries, in this order; only their enabled state changes
    // from row to row.
    QCOMPARE(entries, (QStringList { "Copy", "Select all", "Save as" }));
    QCOMPARE(shown.join(QLatin1Char(' ')), enabled);
    // The menu may pop up through the event loop, so the test waits for it before closing it.
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

void TstFavoriteChatMsgDialog::copyPutsThePictureOnTheClipboard()
{
    const QString path = picturePath(QStringLiteral("shot.png"));
    QVERIFY(QImage(40, 40, QImage::Format_RGB32).save(path));
    m_viewer->showChatMessage(textRecord(QStringLiteral("<img src=\"%1\"/>").arg(fileUrl(path))));

    // A picture chosen with a click, no text selected: Ctrl+C copies the
    // picture itself.
    js("document.querySelector('.favoriteMessage img').click()");
    QTest::keyClick(m_viewer->findChild<QWebView *>(QStringLiteral("webView")), Qt::Key_C, Qt::ControlModifier);
    // The clipboard's HTML names the plain path, not the file URL.
    QCOMPARE(QApplication::clipboard()->mimeData()->html(), QStringLiteral("<img src=\"%1\">").arg(path));

    // The picture saved elsewhere from the menu of a right click on it.
    const QString lastFolder = CommonFun::getRecevieFilePath();
    m_saveAnswer = m_env.makeFolder(QStringLiteral("saved%1").arg(m_run)) + QStringLiteral("/copy.png");
    // Waits for the picture to load so its box has its real size.
    QTRY_VERIFY(js("document.querySelector('.favoriteMessage img').complete").toBool());
    // The centre of the picture in page coordinates, where the right click lands.
    const QVariantList box = js("var r = document.querySelector('.favoriteMessage img').getBoundingClientRect();"
                                " [r.left + r.width / 2, r.top + r.height / 2]")
                                 .toList();
    QCOMPARE(box.size(), 2);
    auto *view = m_viewer->findChild<QWebView *>(QStringLiteral("webView"));
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(box.at(0).toInt(), box.at(1).toInt()));
    auto *menu = m_viewer->findChild<QMenu *>();
    QTRY_VERIFY(menu->isVisible());
    // The third entry is Save as, enabled for a picture in the user's folder.
    QVERIFY(menu->actions().at(2)->isEnabled());
    menu->actions().at(2)->trigger();
    menu->close();
    QCOMPARE(CTestEnvironment::readFile(m_saveAnswer), CTestEnvironment::readFile(path));
    QCOMPARE(m_saveQuestions.size(), 1);
    // The proposal is the last folder followed by a name starting with "Picture".
    QVERIFY(m_saveQuestions.first().startsWith(QStringLiteral("Save as|") + lastFolder + QStringLiteral("/Picture")));
}

void TstFavoriteChatMsgDialog::copyOfSelectedTextAddsPlainText()
{
    m_viewer->showChatMessage(textRecord(QStringLiteral("hello <b>bold</b> world")));
    // Cleared first, so no earlier clipboard text can pass the check.
    QApplication::clipboard()->clear();
    js("window.getSelection().selectAllChildren(document.querySelector('.favoriteMessage'))");
    QTest::keyClick(m_viewer->findChild<QWebView *>(QStringLiteral("webView")), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C copies the page's selection, as HTML and as plain text.
    QTRY_COMPARE(QApplication::clipboard()->text().simplified(), QStringLiteral("hello bold world"));
    QVERIFY(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("bold</b>")));
}

void TstFavoriteChatMsgDialog::escapeKeepsTheViewerOpen()
{
    m_viewer->showChatMessage(textRecord(QStringLiteral("text")));
    QTest::keyClick(m_viewer->findChild<QWebView *>(QStringLiteral("webView")), Qt::Key_Escape);
    // A dialog closes (and so deletes itself) on an Escape that reaches it.
    QVERIFY(m_viewer);
    QVERIFY(m_viewer->isVisible());
    QCOMPARE(js("document.querySelectorAll('.favoriteMessage').length").toInt(), 1);
}

void TstFavoriteChatMsgDialog::picturesAreReplaced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("replaced");

    // Each row gives the picture's name, whether its file exists, the success flag reported, and
    // whether the src is replaced.
    QTest::newRow("downloaded") << "p1.png" << true << true << true;
    QTest::newRow("download failed") << "p1.png" << true << false << false;
    QTest::newRow("reported but missing") << "p1.png" << false << true << false;
    QTest::newRow("quotes in the name") << "p'1\".png" << true << true << true;
    // A name reaching out of the picture folder is not taken, even though the file exists and
    // success is reported.
    QTest::newRow("name out of the folder") << "../p1.png" << true << true << false;
}

void TstFavoriteChatMsgDialog::picturesAreReplaced()
{
    QFETCH(QString, name);
    QFETCH(bool, fileThere);
    QFETCH(bool, success);
    QFETCH(bool, replaced);

    // The folder is made absolute so it can be compared with the file URL on the page.
    const QString folder = QFileInfo(CommonFun::getPicFavoritePath()).absoluteFilePath();
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    if (fileThere)
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(QDir::cleanPath(path), "PNG"));
    // The name is HTML-escaped and ' becomes &#39;, so the attribute parses back to the literal
    // name the viewer is asked to match.
    m_viewer->showChatMessage(textRecord(QStringLiteral("<img src=\"loading.gif\" name=\"%1\"/>")
                                             .arg(name.toHtmlEscaped().replace(QLatin1Char('\''), "&#39;"))));
    m_viewer->ReplacePic(name, QStringLiteral("fid"), success);

    const QString img = QStringLiteral("document.querySelector('.favoriteMessage img')");
    // Only a replaced picture takes the file URL; the others keep loading.gif and are marked
    // pictureFailed.
    QCOMPARE(js(img + QStringLiteral(".getAttribute('src')")).toString(),
             replaced ? fileUrl(path) : QStringLiteral("loading.gif"));
    QCOMPARE(js(img + QStringLiteral(".classList.contains('pictureFailed')")).toBool(), !replaced);
    // The file id is set in every row, replaced or not.
    QCOMPARE(js(img + QStringLiteral(".getAttribute('fileid')")).toString(), QStringLiteral("fid"));
    QFile::remove(QDir::cleanPath(path));
}

void TstFavoriteChatMsgDialog::pictureViewerShowsTheUsersPictures_data()
{
    QTest::addColumn<bool>("inUserFolder");
    QTest::newRow("the user's picture") << true;
    QTest::newRow("a picture elsewhere") << false;
}

void TstFavoriteChatMsgDialog::pictureViewerShowsTheUsersPictures()
{
    QFETCH(bool, inUserFolder);
    QTemporaryDir outside(QStringLiteral("/tmp/favoutsideXXXXXX"));
    const QString path = inUserFolder ? picturePath(QStringLiteral("shot.png"))
                                      : outside.filePath(QStringLiteral("shot.png"));
    QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(path));
    m_viewer->showChatMessage(textRecord(QStringLiteral("<img src=\"%1\"/>").arg(fileUrl(path))));

    // A synthetic double click with a detail of 2, dispatched straight onto the picture.
    js("var e = document.createEvent('MouseEvents');"
       " e.initMouseEvent('dblclick', true, true, window, 2, 0, 0, 0, 0, false, false, false, false, 0, null);"
       " document.querySelector('.favoriteMessage img').dispatchEvent(e);");
    const QVector<RecordedEvent> shown = CBusRecorder::events(4496);
    // Only a picture in the user's folder is handed on, and then exactly once, with its path as
    // the payload's first field.
    QCOMPARE(shown.size(), inUserFolder ? 1 : 0);
    if (inUserFolder)
        QCOMPARE(std::get<0>(CEventPayload::read<QString, QStringList>(shown.first().payload)), path);
}

void TstFavoriteChatMsgDialog::skinColourReachesThePage_data()
{
    QTest::addColumn<QString>("skinId");
    QTest::addColumn<QString>("themeColour");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("icon");

    // Each row gives the skin id, the theme colour set, the colour the operations show, and the
    // status icon.
    QTest::newRow("green skin") << "ThemeGreen" << "#112233" << "#33af56" << "ic_chat_success.png";
    // The green and grey skins keep #33af56 whatever theme colour is set.
    QTest::newRow("grey skin") << "ThemeGrey" << "#112233" << "#33af56" << "ic_chat_success.png";
    QTest::newRow("blue skin") << "ThemeBlue" << "#1234ab" << "#1234ab" << "ic_chat_success_blue.png";
    // A value that is not a colour falls back to #33af56, while the blue skin's icon stays.
    QTest::newRow("not a colour") << "ThemeBlue" << "red;background:url(x)" << "#33af56"
                                  << "ic_chat_success_blue.png";
}

void TstFavoriteChatMsgDialog::skinColourReachesThePage()
{
    QFETCH(QString, skinId);
    QFETCH(QString, themeColour);
    QFETCH(QString, colour);
    QFETCH(QString, icon);

    // A stored copy makes the card downloaded, so its status icon is shown.
    storedFile(QStringLiteral("f1"), QStringLiteral("report.pdf"));
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report.pdf")));
    SysUIData skin = CommonFun::getSysUIData();
    skin.setPackId(skinId);
    skin.setThemeColor(themeColour);
    CommonFun::setSysUIData(skin);
    // Called after the skin data has changed, so the page takes the new colour.
    m_viewer->changeSkin();

    const QColor expected(colour);
    // The page reports colours as rgb(r, g, b): #1234ab gives rgb(18, 52, 171) and #33af56 gives
    // rgb(51, 175, 86).
    QCOMPARE(js("document.querySelector('.fileOperation').style.color").toString(),
             QStringLiteral("rgb(%1, %2, %3)").arg(expected.red()).arg(expected.green()).arg(expected.blue()));
    // The icon is looked up under the application directory's message template images.
    QCOMPARE(js("document.querySelector('.fileStatusIcon').getAttribute('src')").toString(),
             fileUrl(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Html/messageTemplate/images/")
                     + icon));
}

void TstFavoriteChatMsgDialog::theViewerInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("receive");
    QTest::newRow("en") << "en" << "Receive";
    // The zh_CN row expects that language's label for the receive operation.
    QTest::newRow("zh_CN") << "zh_CN" << "接收";
}

void TstFavoriteChatMsgDialog::theViewerInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, receive);
    // Installed for this row only, over the English from initTestCase.
    CTestTranslation translation;
    QVERIFY(translation.install(language));
    // A new viewer is built so that its page takes its texts from the newly installed language.
    delete m_viewer.data();
    showViewer();

    m_viewer->showChatMessage(textRecord(QStringLiteral("Quarterly figures 季度数据, see the attached report.")));
    // A size of 1536000 bytes gives the card a realistic size text for the pictures.
    m_viewer->showFileMessage(fileRecord(QStringLiteral("f1"), QStringLiteral("report 2026.pdf"),
                                         QStringLiteral("1536000")));
    QCOMPARE(js("document.querySelector(\".fileOperation[data-slot='1']\").textContent").toString(), receive);
    grabInto(QStringLiteral("favoritechatmsgdialog-%1.png").arg(language));
    clickOperation(1);
    progress(QStringLiteral("f1"), 40, 100);
    grabInto(QStringLiteral("favoritechatmsgdialog-downloading-%1.png").arg(language));
    finish(QStringLiteral("f1"), true);
    // After a successful finish under the default skin, the card shows the plain success icon.
    QCOMPARE(js("document.querySelector('.fileStatusIcon').getAttribute('src')").toString(),
             fileUrl(QCoreApplication::applicationDirPath()
                     + QStringLiteral("/Resources/Html/messageTemplate/images/ic_chat_success.png")));
    grabInto(QStringLiteral("favoritechatmsgdialog-downloaded-%1.png").arg(language));
}

void TstFavoriteChatMsgDialog::grabInto(const QString &fileName) const
{
    // Pictures of the page load on their own; each one is there or failed.
    QTRY_VERIFY(js("Array.prototype.every.call(document.images, function (i) { return i.complete; })").toBool());
    // Each picture is either hidden or decoded with a width, so no broken picture reaches the
    // grabbed image.
    QVERIFY(js("Array.prototype.every.call(document.images, function (i) { return i.style.display === 'none' || i.naturalWidth > 0; })").toBool());
    // The shot is kept under the name without its suffix, so "favoritechatmsgdialog-en.png" is
    // kept as "favoritechatmsgdialog-en".
    QVERIFY(keepTestShot(m_viewer.data(), QFileInfo(fileName).completeBaseName()));
}

ORVANE_TEST_MAIN(TstFavoriteChatMsgDialog)
#include "tst_favoritechatmsgdialog.moc"
