/*
 * Takes a skin change end to end through the real main window and skin window, using the shipped
 * Resources beside the test program. Each case signs in a fresh user, installs an empty tray and
 * registers the skin shell. cleanup deletes any skin window and resets the shell, the tray, the
 * user and the scale. The main window's band colour, read from one pixel, shows which theme is
 * applied. cellOf finds a theme's cell in the skin grid so the test can click it, and the saved
 * user settings show that the choice is kept.
 */
#include "CHostServices.h"
#include "CMainEventHandler.h"
#include "CMainWindowNew.h"
#include "CModifyConfigFile.h"
#include "CShellServices.h"
#include "CSkinChangeWidget.h"
#include "CSkinShell.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "SkinItemRoles.h"
#include "SkinSelectTableView.h"

#include <QDir>
#include <QSettings>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// An empty tray implementation, installed as the host's tray for each case.
class SkinTestTray : public TrayServices
{
};

QColor bandColour(const CMainWindowNew &window)
{
    auto *band = window.findChild<QWidget *>(QStringLiteral("transWidget"));
    // Without a band, an invalid colour comes back, and it equals none of the compared colours.
    if (!band)
        return {};
    // Left of the navigation's icons, below the head picture.
    const QImage picture = band->grab().toImage();
    return picture.pixelColor(2, picture.height() - 3);
}

QModelIndex cellOf(const SkinSelectTableView &view, const QString &packId)
{
    const QStandardItemModel *model = view.gridModel();
    // Scans every cell and skips empty ones; an invalid index means the pack id is not in the
    // grid.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem *item = model->item(row, column);
            if (item && item->data(SkinItemRoles::SkinItemPackIdRole).toString() == packId)
                return item->index();
        }
    }
    return {};
}

} // namespace

// The whole road of a skin change as a user takes it: the main window
// starts the loader on the shipped pack files, its skin button opens the
// skin window, and a click on another theme restyles the main window and
// is there again at the next sign-in.
class TstSkinChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickingAThemeRestylesTheMainWindow();
    void savedThemeAppliesAtTheNextSignIn();

private:
    std::unique_ptr<CMainWindowNew> showMainWindow();

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    SkinTestTray m_tray;
};

void TstSkinChange::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The shipped Resources beside the test program.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    // Installed once for the whole run.
    CMainEventHandler::install();
}

void TstSkinChange::init()
{
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    CHostServices::instance().tray.setObject(&m_tray);
    CSkinShell::registerWithShell();
}

void TstSkinChange::cleanup()
{
    // Deleting null does nothing, so this also works for cases that never opened the skin window.
    delete CSkinChangeWidget::existing();
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    m_user.reset();
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstSkinChange::showMainWindow()
{
    auto window = std::make_unique<CMainWindowNew>();
    window->setGeometry(QRect(QPoint(20, 30), window->minimumSize()));
    window->show();
    // The sign-in's skin: the saved one, looked up in the loader's lists.
    window->applyLoginSkin(QString());
    return window;
}

void TstSkinChange::pickingAThemeRestylesTheMainWindow()
{
    const auto window = showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Green is the band before any pick; it is the same value as the built-in green theme's band.
    QCOMPARE(bandColour(*window), QColor("#33af56"));
    // The shipped pack themes come after the three built-in ones.
    QVERIFY2(CommonFun::getThemeList().size() > 3, "the shipped theme pack file gave no theme");
    QVERIFY2(!CommonFun::getBubbleList().isEmpty(), "the shipped bubble pack file gave no pack");

    window->slot_skinChangeWidgetShow();
    CSkinChangeWidget *skins = CSkinChangeWidget::existing();
    QVERIFY(skins && skins->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(skins));
    SkinSelectTableView *grid = skins->form().tableView;
    const QModelIndex blue = cellOf(*grid, QStringLiteral("ThemeBlue"));
    QVERIFY(blue.isValid());
    QVERIFY(keepTestShot(skins, QStringLiteral("skinchange-window")));
    // Clicks the centre of the blue cell in the grid's viewport, which is where the view takes
    // mouse events.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(blue).center());
    // Delivers the events posted by the click before the checks.
    QCoreApplication::sendPostedEvents();

    QCOMPARE(CommonFun::getSysUIData().getPackID(), QStringLiteral("ThemeBlue"));
    // The band repaints later, so it is polled for up to two seconds.
    QTRY_VERIFY2_WITH_TIMEOUT(bandColour(*window) == QColor("#2b83fd"), "the main window kept its green band", 2000);
    QVERIFY(keepTestShot(window.get(), QStringLiteral("skinchange-mainwindow-blue")));
    // Pending writes are finished first, so the file read below holds the choice.
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
    const QSettings saved(m_user->userSetting()->getNewConfigPath(), QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("SkinSetting/SkinName")).toString(), QStringLiteral("ThemeBlue"));
    // The bubble setting follows the theme and is saved as ThemeBlue too.
    QCOMPARE(saved.value(QStringLiteral("SkinSetting/ChatBubble")).toString(), QStringLiteral("ThemeBlue"));
}

void TstSkinChange::savedThemeAppliesAtTheNextSignIn()
{
    // Saved before the main window is made, so applyLoginSkin in showMainWindow finds grey, whose
    // band colour is #3c3d40.
    m_user->setUserValue(QStringLiteral("SkinSetting/SkinName"), QStringLiteral("ThemeGrey"));

    const auto window = showMainWindow();

    QCOMPARE(CommonFun::getSysUIData().getPackID(), QStringLiteral("ThemeGrey"));
    QCOMPARE(bandColour(*window), QColor("#3c3d40"));
}

ORVANE_TEST_MAIN(TstSkinChange)
#include "tst_skinchange.moc"
