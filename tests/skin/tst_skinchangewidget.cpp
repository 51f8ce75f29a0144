/*
 * Drives the skin window through its test shell and checks it as a user would meet it. A second
 * open raises the one existing window. The theme and bubble tabs act as a pair of page switches
 * that stay checked. Reopening after a close starts on the theme page, and only the title and tab
 * strips drag the window. It also checks that a skin-change signal recolours the tabs and that
 * texts and title-button tips follow an installed translation. Each test gets a fresh signed-in
 * user and a 1.0 scale factor from init, and cleanup deletes any window left open.
 */
#include "CIconButtonEx.h"
#include "CSkinChangeWidget.h"
#include "CSkinShell.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SkinBubbleTableView.h"
#include "SkinSelectTableView.h"
#include "SysUIData.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Builds a mouse event with explicit window-local and screen positions and delivers it
// synchronously, so the window's own press, move and release handling runs without a real cursor
// or an event-loop round trip.
void sendMouse(QWidget *window, QEvent::Type type, const QPoint &pos, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// How many pixels of the picture are near the colour.
int pixelsNear(const QImage &picture, const QColor &colour)
{
    // Counts pixels whose red, green and blue each differ from the colour by at most 39, which
    // tolerates antialiased text edges. For #ff6600, a pixel (230, 120, 20) counts, while (200,
    // 102, 0) does not because its red is 55 off.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            if (qAbs(seen.red() - colour.red()) < 40 && qAbs(seen.green() - colour.green()) < 40
                && qAbs(seen.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

// The skin window: one at a time, its two tabs, its drag area, its texts and
// the tab colours that follow the skin.
class TstSkinChangeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingTwiceRaisesTheSameWindow();
    void tabsSwitchPagesAndStayChecked();
    void reopeningStartsOnTheThemePage();
    void dragsOnlyByTitleAndTabBars_data();
    void dragsOnlyByTitleAndTabBars();
    void tabsFollowTheSkin();
    void textsAreTranslated();
    void titleButtonsHaveTips_data();
    void titleButtonsHaveTips();

private:
    CSkinChangeWidget *openWindow();

    CTestEnvironment m_env;
    // Recreated in init and released in cleanup, so each test signs in as a fresh user.
    std::unique_ptr<CTestSignedInUser> m_user;
    // Lives for the whole test case; the windows it opens are reached through
    // CSkinChangeWidget::existing() and are not kept here.
    CSkinShell m_shell;
};

void TstSkinChangeWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Paths relative to the current folder then resolve against the test program's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstSkinChangeWidget::init()
{
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    // Called for its side effect of setting up the current skin for the new user; the returned
    // record is discarded.
    CommonFun::getSysUIData();
}

void TstSkinChangeWidget::cleanup()
{
    // Deleting a null pointer does nothing, so tests that already closed and deleted the window
    // pass through here unchanged.
    delete CSkinChangeWidget::existing();
    m_user.reset();
    dpiResetFactor();
}

// Returns whatever existing() reports after the shell's show call, or null if that window is not
// exposed on screen.
CSkinChangeWidget *TstSkinChangeWidget::openWindow()
{
    m_shell.showSkinChangeWidget();
    CSkinChangeWidget *window = CSkinChangeWidget::existing();
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TstSkinChangeWidget::openingTwiceRaisesTheSameWindow()
{
    CSkinChangeWidget *first = openWindow();
    QVERIFY(first && first->isVisible());
    // The window's size at the scale factor of 1.0 set in init.
    QCOMPARE(first->size(), QSize(638, 492));
    // Minimised first, so the second open has to restore and raise the same object instead of
    // making a new one.
    first->showMinimized();

    QCOMPARE(openWindow(), first);
    QVERIFY(!first->isMinimized());
    QVERIFY(first->isVisible());
}

void TstSkinChangeWidget::tabsSwitchPagesAndStayChecked()
{
    CSkinChangeWidget *window = openWindow();
    const CSkinChangeWidgetForm &ui = window->form();
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.themePage);
    QVERIFY(ui.pbtnTheme->isChecked());

    // A click on the checked tab would uncheck it; it stays checked.
    QTest::mouseClick(ui.pbtnTheme, Qt::LeftButton);
    QVERIFY(ui.pbtnTheme->isChecked());
    QVERIFY(!ui.pbtnBubble->isChecked());

    QTest::mouseClick(ui.pbtnBubble, Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.bubblePage);
    QVERIFY(ui.pbtnBubble->isChecked());
    QVERIFY(!ui.pbtnTheme->isChecked());
    QVERIFY(ui.labelBubbleInfo->isVisible());
}

void TstSkinChangeWidget::reopeningStartsOnTheThemePage()
{
    CSkinChangeWidget *window = openWindow();
    QTest::mouseClick(window->form().pbtnBubble, Qt::LeftButton);
    // Tracks the window so its deletion can be seen: the close button is expected to delete it,
    // not just hide it.
    QPointer<CSkinChangeWidget> closed(window);
    // The clicked signal is emitted directly, which skips any mouse handling on the button.
    window->form().btnClose->clicked();
    // Waits up to 2000 ms for the deferred deletion to clear the tracking pointer.
    QTRY_VERIFY2_WITH_TIMEOUT(!closed, "the closed skin window was not deleted", 2000);
    QVERIFY(!CSkinChangeWidget::existing());

    CSkinChangeWidget *again = openWindow();
    QCOMPARE(again->form().stackedWidget->currentWidget(), again->form().themePage);
    QVERIFY(again->form().pbtnTheme->isChecked());
}

void TstSkinChangeWidget::dragsOnlyByTitleAndTabBars_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("drags");
    // Positions are window-local. y 10 is on the title strip and y 50 on the tab strip; x 8 is at
    // title height but left of the frame edge, and y 200 is on the grid.
    QTest::newRow("title bar") << QPoint(100, 10) << true;
    QTest::newRow("tab bar") << QPoint(300, 50) << true;
    QTest::newRow("left of the frame's edge") << QPoint(8, 10) << false;
    QTest::newRow("the grid below") << QPoint(300, 200) << false;
}

void TstSkinChangeWidget::dragsOnlyByTitleAndTabBars()
{
    QFETCH(QPoint, press);
    QFETCH(bool, drags);
    CSkinChangeWidget *window = openWindow();
    // A known start, so a drag must end at start plus the (30, 20) offset and a refused drag
    // leaves the position unchanged.
    window->move(100, 100);
    const QPoint start = window->pos();
    const QPoint global = window->mapToGlobal(press);

    sendMouse(window, QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton);
    // The move reports the left button as held but no newly pressed button, as a real drag does.
    sendMouse(window, QEvent::MouseMove, press + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton,
              Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, press + QPoint(30, 20), global + QPoint(30, 20), Qt::LeftButton,
              Qt::NoButton);

    QCOMPARE(window->pos(), drags ? start + QPoint(30, 20) : start);
}

// A skin change anywhere recolours the tabs: the checked one in the skin's
// colour.
void TstSkinChangeWidget::tabsFollowTheSkin()
{
    CSkinChangeWidget *window = openWindow();
    // A copy of the current skin with only the two tab text colours changed, so any recolouring
    // seen comes from these two values.
    SysUIData orange = CommonFun::getSysUIData();
    orange.setCheckedTextColor(QStringLiteral("#ff6600"));
    orange.setUncheckedTextColor(QStringLiteral("#0000cc"));

    // Sent through the application-wide signal hub rather than to the window, so the window must
    // be listening to it.
    emit MainSignalSender::instance()->signal_skinChange(orange);

    QPushButton *theme = window->form().pbtnTheme;
    QPushButton *bubble = window->form().pbtnBubble;
    // No event processing runs between the emit and the grab, so the test expects the recolouring
    // to be finished during the emit.
    const QImage checked = theme->grab().toImage();
    const QImage unchecked = bubble->grab().toImage();
    QVERIFY(keepTestShot(window, QStringLiteral("skinchangewidget-orange")));
    QVERIFY2(pixelsNear(checked, QColor("#ff6600")) > 10, "the checked tab's text is not in the skin's colour");
    // Zero pixels near the unchecked colour inside the checked tab shows that the two colours are
    // not mixed.
    QCOMPARE(pixelsNear(checked, QColor("#0000cc")), 0);
    QVERIFY2(pixelsNear(unchecked, QColor("#0000cc")) > 10, "the unchecked tab's text is not in the skin's grey");
}

void TstSkinChangeWidget::textsAreTranslated()
{
    CSkinChangeWidget *window = openWindow();
    const CSkinChangeWidgetForm &ui = window->form();
    // With no translation installed, the label shows its raw key.
    QCOMPARE(ui.label->text(), QStringLiteral("changeskin"));

    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    // Flushes only the posted LanguageChange events, so widgets retranslate before the comparisons
    // without running the whole event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    const QStringList keys{"changeskin", "skinSet", "bubbleSet", "bubbletip"};
    const QStringList shown{ui.label->text(), ui.pbtnTheme->text(), ui.pbtnBubble->text(), ui.labelBubbleInfo->text()};
    for (int i = 0; i < keys.size(); ++i) {
        // Each shown text must equal tr() of its key and also differ from the key, which rules out
        // a lookup that fell back to the key unchanged.
        QCOMPARE(shown.at(i), QObject::tr(keys.at(i).toUtf8().constData()));
        QVERIFY2(shown.at(i) != keys.at(i), qPrintable(keys.at(i) + QStringLiteral(" is not translated")));
    }
    // The grids' section titles as well.
    SkinSelectTableView themes;
    // A grid built after the translation is installed; its first title item must not keep the raw
    // key either.
    QVERIFY(themes.gridModel()->item(0, 0)->data(Qt::UserRole + 170).toString() != QLatin1String("themecolor"));
}

void TstSkinChangeWidget::titleButtonsHaveTips_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("minimise");
    QTest::addColumn<QString>("close");
    QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral(u"最小化") << QStringLiteral(u"关闭");
    // Two languages show that the tips come from the installed translation, not from one fixed
    // string.
    QTest::newRow("en") << "en" << "Minimise" << "Close";
}

// The tips are set when the window is built and again on a language change.
void TstSkinChangeWidget::titleButtonsHaveTips()
{
    QFETCH(QString, language);
    QFETCH(QString, minimise);
    QFETCH(QString, close);
    CSkinChangeWidget *window = openWindow();
    QVERIFY(window);
    CTestTranslation translation;
    // Installed after the window is built, so the first pair of checks covers the retranslation
    // path.
    QVERIFY(translation.install(language));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(window->form().btnMin->toolTip(), minimise);
    QCOMPARE(window->form().btnClose->toolTip(), close);

    QPointer<CSkinChangeWidget> closed(window);
    window->close();
    QTRY_VERIFY2_WITH_TIMEOUT(!closed, "the closed skin window was not deleted", 2000);
    // Built while the translation is still installed, so these checks cover the tips set at
    // construction.
    window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->form().btnMin->toolTip(), minimise);
    QCOMPARE(window->form().btnClose->toolTip(), close);
}

ORVANE_TEST_MAIN(TstSkinChangeWidget)
#include "tst_skinchangewidget.moc"
