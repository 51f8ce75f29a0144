/*
 * Tests the single mobile-download dialog. Each test opens it through showFromMenu or instance(),
 * looks up its child labels by object name, and reads their text or style sheets. init gives each
 * test a DPI factor of 1, a fresh global data object and an empty allurl.ini from the test
 * environment. cleanup deletes the dialog first, then clears the URL path and the global data,
 * then resets the DPI factor, so no dialog or setting carries into the next test. Tests that need
 * another DPI or skin set it before the dialog is built, or emit the skin-change signal once it
 * exists.
 */
#include "CGlobalData.h"
#include "CMobileDownUrl.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QLabel *downUrlLabel(const char *name)
{
    // instance() is asked afresh on each call, so the label always comes from the dialog that
    // exists at that moment; the address test calls this without showFromMenu, so it relies on
    // instance() yielding a dialog.
    return CMobileDownUrl::instance()->findChild<QLabel *>(QLatin1String(name));
}

// The colour and the font size a label's style sheet gives its text.
QString textLookOf(const char *name)
{
    // Reads the whole sheet as one string; the two searches below each keep only their first
    // match.
    const QString style = downUrlLabel(name)->styleSheet();
    // Not anchored, so the first text of the form "color: #rrggbb" wins wherever it sits in the
    // sheet; uppercase hex digits would not match and would leave the colour part empty.
    const QRegularExpression colour(QStringLiteral("color: (#[0-9a-f]{6})"));
    const QRegularExpression size(QStringLiteral("font-size: (\\d+px)"));
    // A missing part gives an empty capture, so a sheet with a colour but no size reads as
    // "#33af56 " and fails the comparison visibly.
    return colour.match(style).captured(1) + QLatin1Char(' ') + size.match(style).captured(1);
}

// Starts from the skin CommonFun holds now, so the result differs from the current skin only in
// its theme colour.
SysUIData skinWithMainColour(const QString &colour)
{
    SysUIData skin = CommonFun::getSysUIData();
    skin.setThemeColor(colour);
    return skin;
}

using DialogAct = std::function<void(CMobileDownUrl *)>;

} // namespace

// Lets a data row carry a lambda that acts on the dialog, which QFETCH then returns as a callable.
Q_DECLARE_METATYPE(DialogAct)

class TstMobileDownUrl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addressIsTheDownloadPagesHost_data();
    void addressIsTheDownloadPagesHost();
    void titleIsNotCut_data();
    void titleIsNotCut();
    void menuBringsUpTheOneDialog_data();
    void menuBringsUpTheOneDialog();
    void closing_data();
    void closing();
    void reopenedWithTheSkinThenCurrent();
    void skinChangeRecoloursTitleAndAddressOnly();

private:
    // Supplies the writable folder for allurl.ini; checked once in initTestCase before any test
    // writes to it.
    CTestEnvironment m_env;
    // Owned here, while CommonFun holds only the raw pointer; cleanup clears that pointer before
    // resetting this one, so it is never left dangling.
    std::unique_ptr<CGlobalData> m_data;
};

void TstMobileDownUrl::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative paths then resolve from the folder that holds the test program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstMobileDownUrl::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    // An empty URL file, so the dialog shows its built-in download page unless a test writes its
    // own file before the dialog exists.
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), QByteArray()));
}

void TstMobileDownUrl::cleanup()
{
    // Deleting a null pointer does nothing, so this is harmless when a test never made a dialog;
    // it runs while the global data and DPI factor are still set.
    delete CMobileDownUrl::instance();
    CUrlInfo::setFilePath(QString());
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    dpiResetFactor();
}

void TstMobileDownUrl::addressIsTheDownloadPagesHost_data()
{
    QTest::addColumn<QByteArray>("allurl");
    QTest::addColumn<QString>("shown");

    QTest::newRow("built-in page") << QByteArray() << "download.example.org";
    // The port and path are dropped from the shown text: only the host remains.
    QTest::newRow("deployment's page")
        << QByteArray("[grayscale]\nofficialDownloadUrl=https://get.orvane.example:8443/app/index.html\n")
        << "get.orvane.example";
    // A value without a scheme is shown exactly as written.
    QTest::newRow("host without a scheme, as given")
        << QByteArray("[grayscale]\nofficialDownloadUrl=get.orvane.example\n") << "get.orvane.example";
}

void TstMobileDownUrl::addressIsTheDownloadPagesHost()
{
    QFETCH(QByteArray, allurl);
    // Rewritten before anything asks for the dialog, so the dialog reads this file rather than the
    // empty one from init.
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), allurl));

    QTEST(downUrlLabel("lblDownUrl")->text(), "shown");
    // Plain text, so whatever the file says is never interpreted as rich-text markup.
    QCOMPARE(downUrlLabel("lblDownUrl")->textFormat(), Qt::PlainText);
}

void TstMobileDownUrl::titleIsNotCut_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("DPI factor 1") << 1.0;
    QTest::newRow("DPI factor 2") << 2.0;
}

// Whatever face stands in for the form's font, the title is shown whole and
// the close button stays in the corner.
void TstMobileDownUrl::titleIsNotCut()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    CMobileDownUrl::showFromMenu();
    CMobileDownUrl *dialog = CMobileDownUrl::instance();
    QLabel *title = downUrlLabel("lblTip");
    QWidget *close = dialog->findChild<QWidget *>(QStringLiteral("btnClose"));

    // The width the layout gave the title must cover its size hint, so the whole title fits; on
    // failure the message prints the title text.
    QVERIFY2(title->width() >= title->sizeHint().width(), qPrintable(title->text()));
    const QPoint closeEnd = close->mapTo(dialog, QPoint(close->width(), 0));
    // The close button's right edge sits 3 pixels, scaled by the current factor, in from the
    // dialog's right edge, at either factor.
    QCOMPARE(closeEnd.x(), dialog->width() - dpiScaleInt(3));
}

void TstMobileDownUrl::menuBringsUpTheOneDialog_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("same");

    QTest::newRow("none yet: a new one") << "none" << false;
    QTest::newRow("open: the same") << "open" << true;
    QTest::newRow("minimised: the same, restored") << "minimised" << true;
}

// What the main window's menu entry does, whatever state the dialog is in.
void TstMobileDownUrl::menuBringsUpTheOneDialog()
{
    QFETCH(QString, before);
    QFETCH(bool, same);
    // Guarded, so a dialog deleted in the meantime reads as null; in the "none" row it stays null,
    // and since instance() is not null afterwards the comparison gives false, as that row expects.
    QPointer<CMobileDownUrl> earlier;
    if (before != QLatin1String("none")) {
        CMobileDownUrl::showFromMenu();
        earlier = CMobileDownUrl::instance();
        if (before == QLatin1String("minimised"))
            earlier->showMinimized();
    }

    CMobileDownUrl::showFromMenu();

    CMobileDownUrl *dialog = CMobileDownUrl::instance();
    // Equal only when the menu entry reused the earlier dialog instead of making a new one.
    QCOMPARE(dialog == earlier.data(), same);
    QVERIFY(dialog->isVisible());
    // The minimised row also proves that the menu entry restores the dialog rather than just
    // showing it.
    QVERIFY(!dialog->isMinimized());
}

void TstMobileDownUrl::closing_data()
{
    QTest::addColumn<DialogAct>("act");
    QTest::addColumn<bool>("closed");

    QTest::newRow("close button") << DialogAct([](CMobileDownUrl *dialog) {
        // btnClose is looked up as a plain widget, and the click goes to the first push button
        // found inside it.
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("btnClose"))->findChild<QPushButton *>(),
                          Qt::LeftButton);
    }) << true;
    QTest::newRow("Escape") << DialogAct([](CMobileDownUrl *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); })
                            << true;
    // Calls the slot directly, with no input event involved.
    QTest::newRow("slot_close") << DialogAct([](CMobileDownUrl *dialog) { dialog->slot_close(); }) << true;
    QTest::newRow("Return") << DialogAct([](CMobileDownUrl *dialog) { QTest::keyClick(dialog, Qt::Key_Return); })
                            << false;
    QTest::newRow("a letter") << DialogAct([](CMobileDownUrl *dialog) { QTest::keyClick(dialog, Qt::Key_Q); })
                              << false;
}

// Closing deletes the dialog; other keys leave it as it is.
void TstMobileDownUrl::closing()
{
    QFETCH(DialogAct, act);
    QFETCH(bool, closed);
    CMobileDownUrl::showFromMenu();
    QPointer<CMobileDownUrl> dialog = CMobileDownUrl::instance();
    QVERIFY(dialog->isVisible());

    act(dialog);
    // A close that schedules a deferred delete is carried out here, so the guarded pointer is null
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(dialog.isNull(), closed);
    // Keys that don't close the dialog must leave it both alive and on screen.
    if (!closed)
        QVERIFY(dialog->isVisible());
}

void TstMobileDownUrl::reopenedWithTheSkinThenCurrent()
{
    CMobileDownUrl::showFromMenu();
    QPointer<CMobileDownUrl> first = CMobileDownUrl::instance();
    // The default skin, at factor 1, gives the title #33af56 at 14px.
    QCOMPARE(textLookOf("lblTip"), QStringLiteral("#33af56 14px"));
    first->close();
    // Flushing the deferred delete ensures the next showFromMenu has to build a new dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // Chosen while no dialog existed to hear of it.
    CommonFun::setSysUIData(skinWithMainColour(QStringLiteral("#2b83fd")));
    // The new dialog takes the stored skin as it is built, so both title and address show the new
    // colour without any signal.
    CMobileDownUrl::showFromMenu();

    QVERIFY(CMobileDownUrl::instance()->isVisible());
    QCOMPARE(textLookOf("lblTip"), QStringLiteral("#2b83fd 14px"));
    QCOMPARE(textLookOf("lblDownUrl"), QStringLiteral("#2b83fd 12px"));
}

// At twice the DPI, so the sheets built again must be scaled as the first.
void TstMobileDownUrl::skinChangeRecoloursTitleAndAddressOnly()
{
    // Set before the first show, so the first sheets are already built at factor 2: 14px becomes
    // 28px and 12px becomes 24px.
    dpiSetFactor(2.0);
    CMobileDownUrl::showFromMenu();
    // At factor 2 the dialog measures 500 by 540.
    QCOMPARE(CMobileDownUrl::instance()->size(), QSize(500, 540));
    // Kept so the picture's sheet can be compared unchanged after the skin change.
    const QString pictureStyle = downUrlLabel("lblPicture")->styleSheet();

    const SysUIData red = skinWithMainColour(QStringLiteral("#e0463c"));
    // Stored before the signal is emitted, as a real skin change would be, so whichever of the two
    // the dialog reads gives red.
    CommonFun::setSysUIData(red);
    emit MainSignalSender::instance()->signal_skinChange(red);

    QCOMPARE(textLookOf("lblTip"), QStringLiteral("#e0463c 28px"));
    QCOMPARE(textLookOf("lblDownUrl"), QStringLiteral("#e0463c 24px"));
    // The body labels keep the fixed #333333; only the title and the address take the theme
    // colour, at the same doubled sizes.
    QCOMPARE(textLookOf("lblDownTip"), QStringLiteral("#333333 24px"));
    QCOMPARE(textLookOf("lblInstall"), QStringLiteral("#333333 24px"));
    QCOMPARE(downUrlLabel("lblPicture")->styleSheet(), pictureStyle);
}

ORVANE_TEST_MAIN(TstMobileDownUrl)
#include "tst_mobiledownurl.moc"
