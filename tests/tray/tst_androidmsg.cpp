/*
 * Tests the AndroidMsg notice with the Chinese translation installed: text eliding, the profile
 * labels and picture, login status updates, closing, dragging and a language change. init
 * publishes a fresh CGlobalData through CommonFun for each test. cleanup closes any notice,
 * processes deferred deletes so the next test starts without a notice, and unpublishes the data.
 * The helpers find the notice and its labels by object name without creating a notice; instance()
 * is what builds one on demand, as closesAndIsBuiltAgain shows.
 */
#include "CShownText.h"
#include "AndroidMsg.h"
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "LoginUserData.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lets LoginUserData be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(LoginUserData)

namespace {

// Returns the notice only if it exists; after close and deferred deletion it is null again.
AndroidMsg *notice()
{
    return AndroidMsg::existing();
}

// Null when there is no notice or no child label with that object name.
QLabel *label(const char *name)
{
    return notice() ? notice()->findChild<QLabel *>(QLatin1String(name)) : nullptr;
}

// Processes pending DeferredDelete events, so objects already scheduled with deleteLater are
// destroyed now and the following checks see them gone.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The photo path is optional; an empty one is used to check the fallback picture.
LoginUserData me(const QString &nickName, const QString &employeeCode, const QString &photoPath = QString())
{
    LoginUserData data;
    data.setJid(QStringLiteral("me@x"));
    VcardInfo card;
    card.setNickName(nickName);
    card.setEmployeeCode(employeeCode);
    card.setPhotoPath(photoPath);
    data.setVcardInfo(card);
    return data;
}

// Sends the event straight to the window, bypassing the platform. A move has no button of its own
// but reports the held buttons, as Qt's own moves do; the global point is mapped into window
// coordinates.
void sendMouse(QWidget *window, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, window->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// The bottom-right of the primary screen's available area, where the notice is expected to sit.
QPoint corner()
{
    return QGuiApplication::primaryScreen()->availableGeometry().bottomRight();
}

} // namespace

class TstAndroidMsg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void elidedText_data();
    void elidedText();
    void profile_data();
    void profile();
    void ownPictureOrTheDefault();
    void furtherEventRefreshesStatusAndCountdown();
    void closesAndIsBuiltAgain();
    void draggedAndBackInTheCorner();
    void languageChangeTranslatesAndFits();

private:
    // Installed for the whole test case; languageChangeTranslatesAndFits swaps it for English and
    // then back, so the later tests still see Chinese.
    CTestTranslation m_chinese;
    std::unique_ptr<CGlobalData> m_data;
};

void TstAndroidMsg::initTestCase()
{
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

void TstAndroidMsg::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
}

void TstAndroidMsg::cleanup()
{
    if (notice())
        notice()->close();
    deleteClosedWindows();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstAndroidMsg::elidedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // U+2026, the single ellipsis character appended where text is cut.
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("six Chinese characters") << QStringLiteral("一二三四五六") << QStringLiteral("一二三四五六");
    // Traced limit: six Chinese characters weigh 12 and fit; a seventh makes 14, so six are kept
    // and the ellipsis follows.
    QTest::newRow("seven Chinese characters")
        << QStringLiteral("一二三四五六七") << QStringLiteral("一二三四五六") + ellipsis;
    QTest::newRow("twelve letters") << "abcdefghijkl" << "abcdefghijkl";
    // Twelve letters weigh 12 and fit; the thirteenth is cut.
    QTest::newRow("thirteen letters") << "abcdefghijklm" << "abcdefghijkl" + ellipsis;
    // The eleven letters weigh 11; the wide character would make 13, over the limit, so the text
    // ends before it although the trailing x alone would still have fit.
    QTest::newRow("wide character over the edge ends it")
        << QStringLiteral("abcdefghijk中x") << "abcdefghijk" + ellipsis;
    QTest::newRow("mixed, fits") << QStringLiteral("王小明abcdef") << QStringLiteral("王小明abcdef");
    // U+4E00 and U+9FA5 count double, U+9FA6 and U+4DFF just outside the range count once: 2+2+1+1
    // = 6, six letters bring it to 12, and the seventh letter is cut.
    QTest::newRow("edges of the wide range")
        << QStringLiteral("\u4E00\u9FA5\u9FA6\u4DFFabcdefg")
        << QStringLiteral("\u4E00\u9FA5\u9FA6\u4DFFabcdef") + ellipsis;
}

// Chinese characters count double, everything else once.
void TstAndroidMsg::elidedText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(AndroidMsg::instance()->getElidedText(text), shown);
}

void TstAndroidMsg::profile_data()
{
    QTest::addColumn<LoginUserData>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");

    QTest::newRow("name and code") << me(QStringLiteral("王小明"), "E123") << QStringLiteral("王小明(E123)")
                                   << QStringLiteral("王小明(E123)");
    // Name and code are cut separately, each to 12 characters plus the ellipsis; the tool tip
    // keeps the full code and is wrapped by wrapTextByLength with 40.
    QTest::newRow("long name and code shortened, tip keeps the code")
        << me(QStringLiteral("Alexandra Smithson"), "EMP-0000-123456")
        << QStringLiteral("Alexandra Sm…(EMP-0000-123…)")
        << CommonFun::wrapTextByLength(QStringLiteral("Alexandra Sm…(EMP-0000-123456)"), 40);
    // An empty code still gives the parentheses in the label, while the tip is empty.
    QTest::newRow("no code") << me(QStringLiteral("Ann"), QString()) << "Ann()" << QString();
    // An empty nick name is replaced by the code, in the label and in the tip.
    QTest::newRow("no name falls back to the code") << me(QString(), "E9") << "E9(E9)" << "E9(E9)";
}

void TstAndroidMsg::profile()
{
    QFETCH(LoginUserData, user);
    QFETCH(QString, name);
    QFETCH(QString, tip);
    CommonFun::setMyData(user);

    AndroidMsg::instance()->showBox();

    QCOMPARE(label("nameLabel")->text(), name);
    // The tip is compared as Qt would show it, since it may be rich text.
    QCOMPARE(CShownText::of(label("nameLabel")->toolTip()), tip);
    // PlainText means markup in a nick name is never rendered.
    QCOMPARE(label("nameLabel")->textFormat(), Qt::PlainText);
}

void TstAndroidMsg::ownPictureOrTheDefault()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("me.png"));
    // An 80x80 red picture; the label is expected to hold it at 50x50, so the centre pixel at
    // (25,25) is still red.
    QPixmap picture(80, 80);
    picture.fill(Qt::red);
    QVERIFY(picture.save(photo));
    CommonFun::setMyData(me(QStringLiteral("Ann"), "E1", photo));

    AndroidMsg::instance()->showBox();

    const QPixmap head = label("headLabel")->pixmap(Qt::ReturnByValue);
    QCOMPARE(head.size(), QSize(50, 50));
    QCOMPARE(head.toImage().pixelColor(25, 25), QColor(Qt::red));

    // Without a picture of its own the notice asks for the shipped one, so
    // the user's former picture does not stay.
    CommonFun::setMyData(me(QStringLiteral("Ann"), "E1"));
    AndroidMsg::instance()->showBox();
    const QPixmap fallback = label("headLabel")->pixmap(Qt::ReturnByValue);
    // A null pixmap or any colour but red passes: only the former picture must not remain.
    QVERIFY(fallback.isNull() || fallback.toImage().pixelColor(25, 25) != QColor(Qt::red));
}

void TstAndroidMsg::furtherEventRefreshesStatusAndCountdown()
{
    CommonFun::setMyData(me(QStringLiteral("Ann"), "E1"));
    AndroidMsg::instance()->showBox();
    // The status label texts are compared against the Chinese translations.
    AndroidMsg::instance()->setLoginInfo(AndroidMsg::androidClient, true);
    QCOMPARE(label("titleInfoLabel")->text(), QStringLiteral("登录"));
    QCOMPARE(label("logininfoLabel")->text(), QStringLiteral("登录"));
    AndroidMsg *first = notice();

    AndroidMsg::instance()->showBox();
    AndroidMsg::instance()->setLoginInfo(AndroidMsg::androidClient, false);

    // The second showBox reuses the window that is already shown rather than building a new one.
    QCOMPARE(notice(), first);
    QCOMPARE(label("titleInfoLabel")->text(), QStringLiteral("离线"));
    QCOMPARE(label("logininfoLabel")->text(), QStringLiteral("离线"));
    // The second event restarts the countdown and keeps the notice visible.
    QVERIFY(notice()->isCountingDown());
    QVERIFY(notice()->isVisible());
}

void TstAndroidMsg::closesAndIsBuiltAgain()
{
    AndroidMsg::instance()->showBox();
    QWidget *closeButton = notice()->findChild<QWidget *>(QStringLiteral("btnClose"));
    // The close control is a composite widget; the click goes to its inner child named pushButton.
    QTest::mouseClick(closeButton->findChild<QWidget *>(QStringLiteral("pushButton")), Qt::LeftButton);
    deleteClosedWindows();
    QVERIFY(!notice());

    AndroidMsg::instance()->showBox();
    notice()->slot_close();
    // slot_close stops the countdown at once, before the deferred deletion removes the window.
    QVERIFY(!notice()->isCountingDown());
    deleteClosedWindows();
    QVERIFY(!notice());
}

void TstAndroidMsg::draggedAndBackInTheCorner()
{
    AndroidMsg::instance()->showBox();
    // Exact size at scale factor 1, with the frame's bottom-right on the corner of the available
    // area.
    QCOMPARE(notice()->size(), QSize(280, 178));
    QCOMPARE(notice()->frameGeometry().bottomRight(), corner());
    QVERIFY(!notice()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Press at (100,90) inside the notice, move 200 left and 120 up with the button held, then
    // release: the window moves by the same offset.
    const QPoint start = notice()->mapToGlobal(QPoint(100, 90));
    const QPoint before = notice()->pos();
    sendMouse(notice(), QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(notice(), QEvent::MouseMove, start - QPoint(200, 120), Qt::LeftButton);
    sendMouse(notice(), QEvent::MouseButtonRelease, start - QPoint(200, 120), Qt::NoButton);
    QCOMPARE(notice()->pos(), before - QPoint(200, 120));

    // Moving after the release does not drag.
    sendMouse(notice(), QEvent::MouseMove, start, Qt::NoButton);
    QCOMPARE(notice()->pos(), before - QPoint(200, 120));

    // Showing again puts a dragged notice back in the corner.
    AndroidMsg::instance()->showBox();
    QCOMPARE(notice()->frameGeometry().bottomRight(), corner());
}

void TstAndroidMsg::languageChangeTranslatesAndFits()
{
    AndroidMsg::instance()->showBox();
    QCOMPARE(label("label3")->text(), QStringLiteral("其它终端"));
    CTestTranslation english;
    // The Chinese translator is removed before English is installed, and the LanguageChange events
    // that installing posts are delivered at once so the notice retranslates before the checks.
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QLabel *title = label("label3");
    QCOMPARE(title->text(), QStringLiteral("Other device "));
    // After retranslation the title's minimum width is its text's advance plus 10 pixels, so the
    // longer English text fits.
    QCOMPARE(title->minimumWidth(), title->fontMetrics().horizontalAdvance(title->text()) + 10);
    QCOMPARE(label("label_4")->text(), QStringLiteral("Mobile client "));
    QCOMPARE(label("changePwdlabel")->text(), QStringLiteral("change password"));
    QCOMPARE(label("label")->toolTip(), QStringLiteral("Not you? Please "));

    // Puts Chinese back for the tests that follow.
    english.remove();
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ORVANE_TEST_MAIN(TstAndroidMsg)
#include "tst_androidmsg.moc"
