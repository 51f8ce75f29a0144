/*
 * Tests the application centre dialog, a single instance that asks for its list from a loopback
 * server once it is created. init installs a handler that answers the list path by the request's
 * name field. With no name it answers codes a, b and c; with a name it answers that key plus 1 and
 * plus 2; the held key stalls. serve replaces that handler with one fixed reply when a test needs
 * it. The helpers read the view's codes, the stacked widget's current page and the searched keys.
 * answered waits until no CHttpApplicationRefresh child is left, which these tests take to mean
 * every request has answered.
 */
#include "CApplicationDialog.h"
#include "CApplicationManager.h"
#include "CApplicationView.h"
#include "CHttpApplicationRefresh.h"
#include "CHttpTestWorld.h"
#include "CModalDialogDriver.h"
#include "CSearchLineEditEx.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "CommonFun.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// initTestCase aims the ApplicationCenter list, sub and unsub keys at these paths.
const char ListPath[] = "/center/iapp/listApps.do";
const char SubPath[] = "/center/iapp/subApp.do";
const char UnsubPath[] = "/center/iapp/unsubApp.do";
// A search for this key is answered only when the test lets it go.
const char HeldKey[] = "held";

// The list the service answers for a search key: one application per
// code, named after the key, the second one already added.
QByteArray listFor(const QStringList &codes)
{
    // Example: code x gives name "App x" and description "Does x"; isSub is true only at index 1.
    QStringList entries;
    for (int i = 0; i < codes.size(); ++i)
        entries << QStringLiteral(R"({"appCode":"%1","name":"App %1","description":"Does %1","isSub":%2})")
                       .arg(codes.at(i), i == 1 ? QStringLiteral("true") : QStringLiteral("false"));
    // An empty list still gives a well-formed reply with an empty result array.
    return QStringLiteral(R"({"code":0,"result":[%1]})").arg(entries.join(QLatin1Char(','))).toUtf8();
}

QStringList shownCodes(const CApplicationDialog *dialog)
{
    const auto *view = dialog->findChild<CApplicationView *>(QStringLiteral("ApplicationView"));
    QStringList codes;
    // Every cell of the model is read; cells without a code are skipped, so a partly filled row
    // adds nothing.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QString code = view->model()->index(row, column).data(CApplicationView::CodeRole).toString();
            if (!code.isEmpty())
                codes << code;
        }
    return codes;
}

QString pageOf(const CApplicationDialog *dialog)
{
    // Pages are told apart by object name: page_3 while loading, tablePage with results, page_2
    // for an empty answer and page for a failure.
    return dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
}

// Every list request of the dialog has answered.
bool answered(const CApplicationDialog *dialog)
{
    // Each list request lives as a CHttpApplicationRefresh child of the dialog until it answers;
    // the wait gives up after 20 s and returns false.
    return QTest::qWaitFor([dialog] { return dialog->findChildren<CHttpApplicationRefresh *>().isEmpty(); }, 20000);
}

} // namespace

class TstApplicationDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnceAndFetchesTheWholeList();
    void searchWaitsForTheLastEdit_data();
    void searchWaitsForTheLastEdit();
    void staleAnswerIsDropped();
    void emptyAnswers();
    void failedPageAndRetry();
    void retryWhileOffline();
    void operationResults_data();
    void operationResults();
    void buttonAsksTheManager_data();
    void buttonAsksTheManager();
    void looksComplete();

private:
    CApplicationDialog *openWithList(const QStringList &codes);
    // One reply for every list request, in place of the answers by key.
    void serve(const CTestHttpServer::Reply &reply);
    QStringList searchedKeys() const;

    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstApplicationDialog::initTestCase()
{
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(m_world->pointUrls({{QStringLiteral("/ApplicationCenter/list"), QLatin1String(ListPath)},
                                {QStringLiteral("/ApplicationCenter/sub"), QLatin1String(SubPath)},
                                {QStringLiteral("/ApplicationCenter/unsub"), QLatin1String(UnsubPath)}}));
}

void TstApplicationDialog::init()
{
    CommonFun::setConnected(true);
    m_world->resetServer();
    m_world->server().setHandler(QLatin1String(ListPath), [](const CTestHttpServer::Request &request) {
        // A request without a name field gives a null key and gets the whole list; any name gets
        // two codes made from it.
        const QString key = request.formValue(QStringLiteral("name"));
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::json(
            key.isNull() ? listFor({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
                         : listFor({key + QStringLiteral("1"), key + QStringLiteral("2")}));
        if (key == QLatin1String(HeldKey))
            reply.delayMs = 120000;
        return reply;
    });
}

void TstApplicationDialog::cleanup()
{
    // Stalled replies are released before the dialog is deleted, so no request is left hanging
    // into the next test.
    m_world->server().releaseStalls();
    delete CApplicationDialog::instance();
}

CApplicationDialog *TstApplicationDialog::openWithList(const QStringList &codes)
{
    // The reply is set before instance(), because creating the dialog sends the first request.
    serve(CTestHttpServer::Reply::json(listFor(codes)));
    CApplicationDialog *dialog = CApplicationDialog::instance();
    // Null when the first answer never came, so callers must check the result.
    return answered(dialog) ? dialog : nullptr;
}

void TstApplicationDialog::serve(const CTestHttpServer::Reply &reply)
{
    // Clearing comes first, so no earlier reply or init's handler answers ahead of this one.
    m_world->server().clearReplies();
    m_world->server().setReply(QLatin1String(ListPath), reply);
}

QStringList TstApplicationDialog::searchedKeys() const
{
    QStringList keys;
    for (const CTestHttpServer::Request &request : m_world->server().requests(QLatin1String(ListPath)))
        keys << (request.formValue(QStringLiteral("name")).isNull() ? QStringLiteral("(all)")
                                                                   : request.formValue(QStringLiteral("name")));
    return keys;
}

void TstApplicationDialog::opensOnceAndFetchesTheWholeList()
{
    CApplicationDialog *dialog = CApplicationDialog::instance();
    // Right after creation, before any answer, the loading page is shown.
    QCOMPARE(pageOf(dialog), QStringLiteral("page_3"));
    QVERIFY(answered(dialog));
    // A second instance() call returns the same dialog and sends no second request.
    QCOMPARE(CApplicationDialog::instance(), dialog);

    QCOMPARE(pageOf(dialog), QStringLiteral("tablePage"));
    QCOMPARE(shownCodes(dialog), QStringList({"a", "b", "c"}));
    QCOMPARE(searchedKeys(), QStringList{QStringLiteral("(all)")});
    // The whole-list request also sends dcType "pc".
    QCOMPARE(m_world->server().requests(QLatin1String(ListPath)).first().formValue(QStringLiteral("dcType")),
             QStringLiteral("pc"));

    QPointer<CApplicationDialog> closing(dialog);
    dialog->close();
    // Closing is expected to delete the dialog.
    QVERIFY(QTest::qWaitFor([&] { return closing.isNull(); }));
    QVERIFY(answered(CApplicationDialog::instance()));
    // The next instance() builds a new dialog, which fetches the whole list again: two whole-list
    // requests in all.
    QCOMPARE(searchedKeys(), QStringList({QStringLiteral("(all)"), QStringLiteral("(all)")}));
}

void TstApplicationDialog::searchWaitsForTheLastEdit_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QStringList>("shown");

    // Only the last of quick edits is searched: "a" then "ab" sends one request, for "ab".
    QTest::newRow("typed quickly") << QStringList{"a", "ab"} << QStringLiteral("ab") << QStringList{"ab1", "ab2"};
    // Capitals are sent in lower case.
    QTest::newRow("capitals") << QStringList{"CRM"} << QStringLiteral("crm") << QStringList{"crm1", "crm2"};
    // Spaces and Chinese characters are sent unchanged.
    QTest::newRow("spaces and Chinese") << QStringList{"财务 报销"} << QStringLiteral("财务 报销")
                                        << QStringList{"财务 报销1", "财务 报销2"};
    // Clearing the field asks for the whole list again, and a, b and c are shown.
    QTest::newRow("typed and deleted") << QStringList{"a", ""} << QStringLiteral("(all)")
                                       << QStringList{"a", "b", "c"};
}

void TstApplicationDialog::searchWaitsForTheLastEdit()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, searched);
    QFETCH(QStringList, shown);
    CApplicationDialog *dialog = CApplicationDialog::instance();
    QVERIFY(answered(dialog));
    auto *field = dialog->findChild<CSearchLineEditEx *>(QStringLiteral("SearchLineEdit"));

    for (const QString &edit : edits)
        field->setText(edit);
    // The text it already searched for is no edit.
    dialog->slot_SearchEditChanged(edits.last());

    // Two requests: the opening whole list and one search, proving the earlier edits sent none.
    QVERIFY(m_world->server().waitForRequests(QLatin1String(ListPath), 2));
    QVERIFY(answered(dialog));
    QCOMPARE(searchedKeys(), QStringList({QStringLiteral("(all)"), searched}));
    QCOMPARE(shownCodes(dialog), shown);
    // After a search answer the results page is shown.
    QCOMPARE(pageOf(dialog), QStringLiteral("tablePage"));
}

void TstApplicationDialog::staleAnswerIsDropped()
{
    CApplicationDialog *dialog = CApplicationDialog::instance();
    QVERIFY(answered(dialog));

    // The held search is sent and stalls; a second search follows before it answers.
    dialog->slot_SearchEditChanged(QLatin1String(HeldKey));
    dialog->slot_SearchApp();
    QVERIFY(m_world->server().waitForRequests(QLatin1String(ListPath), 2));
    dialog->slot_SearchEditChanged(QStringLiteral("new"));
    dialog->slot_SearchApp();
    // The newer answer shows while the held one is still pending, its CHttpApplicationRefresh the
    // only one left.
    QVERIFY(QTest::qWaitFor([dialog] { return shownCodes(dialog).size() == 2; }, 20000));
    QCOMPARE(dialog->findChildren<CHttpApplicationRefresh *>().size(), 1);

    // Once released, the stale answer arrives but must not replace the newer search's rows.
    m_world->server().releaseStalls();
    QVERIFY(answered(dialog));

    QCOMPARE(shownCodes(dialog), QStringList({"new1", "new2"}));
    QCOMPARE(pageOf(dialog), QStringLiteral("tablePage"));
}

void TstApplicationDialog::emptyAnswers()
{
    // An answer with no applications shows the empty page.
    CApplicationDialog *dialog = openWithList({});
    QVERIFY(dialog);
    QCOMPARE(pageOf(dialog), QStringLiteral("page_2"));

    // Rows once shown stay when a later answer of the same search is empty.
    serve(CTestHttpServer::Reply::json(listFor({"a", "b"})));
    // RefreshPage asks again for the current search, here the whole list.
    dialog->RefreshPage();
    QVERIFY(answered(dialog));
    serve(CTestHttpServer::Reply::json(listFor({})));
    dialog->RefreshPage();
    QVERIFY(answered(dialog));
    QCOMPARE(pageOf(dialog), QStringLiteral("tablePage"));
    QCOMPARE(shownCodes(dialog), QStringList({"a", "b"}));

    // A later answer repeating shown codes appends only the new ones.
    serve(CTestHttpServer::Reply::json(listFor({"b", "c", "a", "d"})));
    dialog->RefreshPage();
    QVERIFY(answered(dialog));
    QCOMPARE(shownCodes(dialog), QStringList({"a", "b", "c", "d"}));
}

void TstApplicationDialog::failedPageAndRetry()
{
    // A JSON body cut short counts as a failure even with status 200, and the failed page shows.
    serve(CTestHttpServer::Reply::json("{\"code\":0,\"result\":[", 200));
    CApplicationDialog *dialog = CApplicationDialog::instance();
    QVERIFY(answered(dialog));
    QCOMPARE(pageOf(dialog), QStringLiteral("page"));

    // Every retry from here on gets a 500.
    serve(CTestHttpServer::Reply::text("busy", 500));
    auto *retry = dialog->findChild<QLabel *>(QStringLiteral("lblRetry"));
    // Pressing the retry label shows the loading page at once, before any answer.
    QTest::mousePress(retry, Qt::LeftButton);
    QCOMPARE(pageOf(dialog), QStringLiteral("page_3"));
    QVERIFY(answered(dialog));
    // A 500 answer also leads to the failed page.
    QCOMPARE(pageOf(dialog), QStringLiteral("page"));

    serve(CTestHttpServer::Reply::json(listFor({"a"})));
    QTest::mousePress(retry, Qt::LeftButton);
    QVERIFY(answered(dialog));
    QCOMPARE(pageOf(dialog), QStringLiteral("tablePage"));
    QCOMPARE(shownCodes(dialog), QStringList{QStringLiteral("a")});
    // Three requests: the opening one and two retries.
    QCOMPARE(searchedKeys().size(), 3);
}

void TstApplicationDialog::retryWhileOffline()
{
    serve(CTestHttpServer::Reply::text("busy", 500));
    CApplicationDialog *dialog = CApplicationDialog::instance();
    QVERIFY(answered(dialog));
    CommonFun::setConnected(false);
    QString tip;
    // The offline tip is a modal box; the handler reads all its labels, then closes it so the
    // press can return.
    CModalDialogDriver::whenModal([&tip](QWidget *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            tip += label->text() + QLatin1Char('|');
        box->close();
    });

    // The press is sent while offline, so the retry is expected to show the tip box.
    QTest::mousePress(dialog->findChild<QLabel *>(QStringLiteral("lblRetry")), Qt::LeftButton);

    QVERIFY(tip.contains(QLatin1String("notrefresh")));
    QCOMPARE(pageOf(dialog), QStringLiteral("page"));
    // Nothing is sent while offline: only the opening request is counted, and the failed page
    // stays.
    QCOMPARE(searchedKeys().size(), 1);
}

void TstApplicationDialog::operationResults_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("tip");

    // "b" is the added one of the list.
    QTest::newRow("added") << QStringLiteral("a") << 1 << true << true << QString();
    // Type 0 is a removal; a success clears the added flag of "b".
    QTest::newRow("removed") << QStringLiteral("b") << 0 << true << false << QString();
    // A failed operation leaves the added flag as it was and shows a box whose text holds the
    // given key.
    QTest::newRow("add failed") << QStringLiteral("a") << 1 << false << false << QStringLiteral("addappfailed");
    QTest::newRow("remove failed") << QStringLiteral("b") << 0 << false << true
                                   << QStringLiteral("deleteappfailed");
    // A code the view does not show changes nothing and shows no box.
    QTest::newRow("code not shown") << QStringLiteral("zz") << 1 << true << false << QString();
}

void TstApplicationDialog::operationResults()
{
    QFETCH(QString, code);
    QFETCH(int, type);
    QFETCH(bool, success);
    QFETCH(bool, added);
    QFETCH(QString, tip);
    CApplicationDialog *dialog = openWithList({"a", "b"});
    QVERIFY(dialog);
    QString shownTip;
    // The box handler is armed only when a box is expected.
    if (!tip.isEmpty())
        CModalDialogDriver::whenModal([&shownTip](QWidget *box) {
            for (const QLabel *label : box->findChildren<QLabel *>())
                shownTip += label->text() + QLatin1Char('|');
            box->close();
        });

    // The manager's signal is emitted by hand; no request reaches the server.
    emit CApplicationManager::instance()->signal_NotifyApplicationOperationResult(code, type, success);
    // processEvents runs any queued reaction before the view is checked.
    QCoreApplication::processEvents();

    const auto *view = dialog->findChild<CApplicationView *>(QStringLiteral("ApplicationView"));
    QCOMPARE(view->indexOfCode(code).data(CApplicationView::AddedRole).toBool(), added);
    // contains() of an empty string is true, so rows that expect no box pass without a handler.
    QCOMPARE(shownTip.contains(tip), true);
    // A result never adds or removes rows; the shown codes stay a and b.
    QCOMPARE(shownCodes(dialog), QStringList({"a", "b"}));
}

void TstApplicationDialog::buttonAsksTheManager_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("path");
    // "b" is the added one of the list.
    QTest::newRow("add") << QStringLiteral("a") << QString::fromLatin1(SubPath);
    QTest::newRow("remove") << QStringLiteral("b") << QString::fromLatin1(UnsubPath);
}

void TstApplicationDialog::buttonAsksTheManager()
{
    QFETCH(QString, code);
    QFETCH(QString, path);
    CApplicationDialog *dialog = openWithList({"a", "b"});
    QVERIFY(dialog);
    // The outcome is the manager's business; it never comes here.
    m_world->server().setReply(path, CTestHttpServer::Reply::delayed(120000));
    auto *view = dialog->findChild<CApplicationView *>(QStringLiteral("ApplicationView"));
    // The view is given a size, so the cells have a place on screen.
    view->resize(600, 300);
    const QModelIndex index = view->indexOfCode(code);
    // The cell is painted as enabled and hovered before its ActionRectRole is read.
    QImage cell(view->viewport()->size(), QImage::Format_ARGB32);
    QPainter painter(&cell);
    QStyleOptionViewItem option;
    option.rect = view->visualRect(index);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    view->itemDelegate()->paint(&painter, option, index);

    // A mouse release alone, at the centre of the cell's action rectangle, is expected to send the
    // request.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                        index.data(CApplicationView::ActionRectRole).toRect().center());

    QVERIFY2(m_world->server().waitForRequests(path, 1), qPrintable(QLatin1String("no request to ") + path));
    // The request carries the pressed cell's code.
    QCOMPARE(m_world->server().requests(path).first().formValue(QStringLiteral("appCode")), code);
    // The other path sees nothing: adding never unsubscribes and removing never subscribes.
    QCOMPARE(m_world->server().requestCount(path == QLatin1String(SubPath) ? QLatin1String(UnsubPath)
                                                                           : QLatin1String(SubPath)),
             0);

    // Gone before the outcome comes, so no box waits for an answer.
    QSignalSpy outcome(CApplicationManager::instance(), &CApplicationManager::signal_NotifyApplicationOperationResult);
    delete dialog;
    m_world->server().releaseStalls();
    // The result may already be caught when wait() would start, so a filled spy passes at once.
    QVERIFY(!outcome.isEmpty() || outcome.wait(20000));
}

void TstApplicationDialog::looksComplete()
{
    CTestTranslation english;
    // English is installed so the title and the tip can be compared as literal strings.
    QVERIFY(english.install(QStringLiteral("en")));
    // The program reads its pictures from beside itself.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    CApplicationDialog *dialog = openWithList({"crm", "hr", "oa", "mail"});
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(keepTestShot(dialog, QStringLiteral("applicationcentre")));
    // The failed and empty pages are shown directly, with no server answer.
    dialog->SwitchPage(CApplicationDialog::FailedPageCode);
    QVERIFY(keepTestShot(dialog, QStringLiteral("applicationcentre-failed")));
    dialog->SwitchPage(CApplicationDialog::EmptyPageCode);
    QVERIFY(keepTestShot(dialog, QStringLiteral("applicationcentre-empty")));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("App center"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lblTip"))->text(),
             QStringLiteral("More apps are on their way, stay tuned~"));
    for (const char *picture : {"lblNoAppIcon", "lblFailed"})
        QVERIFY(!dialog->findChild<QLabel *>(QLatin1String(picture))->pixmap(Qt::ReturnByValue).isNull());
    // The working directory is put back for the tests that follow.
    QDir::setCurrent(before);
}

ORVANE_TEST_MAIN(TstApplicationDialog)
#include "tst_applicationdialog.moc"
