/*
 * Tests UpdateIsSearching, the window shown during a version check: its form text and size, the
 * timer that cycles dots on a label, its movie, showing, restoring and hiding through
 * startSearching and stopSearching, dragging by mouse, and retranslation. init builds a fresh
 * window as the child of a plain widget, and cleanup deletes both by dropping that widget. The
 * helpers find children by object name or by type, so they depend on those names staying in the
 * form.
 */
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "DpiScale.h"
#include "UpdateIsSearching.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

QLabel *label(const UpdateIsSearching &window, const char *name)
{
    return window.findChild<QLabel *>(QLatin1String(name));
}

// Takes the first QTimer found among the window's descendants as the one that advances the dots.
QTimer *dotTimer(const UpdateIsSearching &window)
{
    return window.findChild<QTimer *>();
}

QMovie *movie(const UpdateIsSearching &window)
{
    // The animation is whatever movie is set on the label named labelgif; null when none is set.
    return label(window, "labelgif")->movie();
}

// Expected label text after a tick: the translated word followed by the given number of dots, e.g.
// dotted(3) is the word plus three dots.
QString dotted(int dots)
{
    return QObject::tr("querying") + QString(dots, QLatin1Char('.'));
}

void sendMouse(QWidget *window, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The event carries both the local point and its global mapping, and sendEvent delivers it at
    // once, so the window's position can be checked right after the call.
    QMouseEvent event(type, local, window->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

} // namespace

// The window that runs while a version check the user asked for waits.
class TstUpdateIsSearching : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formTextStaysUntilTheFirstTick();
    void dotsCycleAndGoOnAcrossRuns();
    void startShowsAndRunsTheWindow();
    void secondStartBringsAMinimisedWindowBack();
    void closingStopsAndHidesIt_data();
    void closingStopsAndHidesIt();
    void dragMovesOnlyAfterAPressOnTheFrame_data();
    void dragMovesOnlyAfterAPressOnTheFrame();
    void languageChangeShowsTranslatedTexts();

private:
    // Owns the parent widget; resetting it in cleanup also deletes m_window, since a Qt parent
    // deletes its children.
    std::unique_ptr<QWidget> m_owner;
    UpdateIsSearching *m_window = nullptr;
};

void TstUpdateIsSearching::init()
{
    // Scaling pinned to 1 so the fixed 548x308 size and the pixel offsets of the drag rows hold.
    dpiSetFactor(1.0);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_owner = std::make_unique<QWidget>();
    m_window = new UpdateIsSearching(m_owner.get());
}

void TstUpdateIsSearching::cleanup()
{
    m_owner.reset();
    m_window = nullptr;
    dpiResetFactor();
}

void TstUpdateIsSearching::formTextStaysUntilTheFirstTick()
{
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->size(), QSize(548, 308));
    m_window->startSearching();
    // Before the dot timer first fires, the label keeps the form's original text rather than any
    // dotted(n) value.
    QCOMPARE(label(*m_window, "label_word")->text(), QStringLiteral("正在查询中......"));
    QVERIFY(movie(*m_window));
    QVERIFY(movie(*m_window)->isValid());
    QCOMPARE(dotTimer(*m_window)->interval(), 500);
}

void TstUpdateIsSearching::dotsCycleAndGoOnAcrossRuns()
{
    QStringList shown;
    auto tick = [&] {
        // Calls the timer's slot directly instead of waiting, so each call is exactly one tick.
        m_window->slot_changeLineWord();
        shown << label(*m_window, "label_word")->text();
    };
    m_window->startSearching();
    // Seven ticks show one to six dots and then wrap back to one; stop and start don't reset the
    // count, so the eighth tick shows two.
    for (int i = 0; i < 7; ++i)
        tick();
    // The next run continues the cycle where this one stopped.
    m_window->stopSearching();
    m_window->startSearching();
    tick();
    QCOMPARE(shown, (QStringList{dotted(1), dotted(2), dotted(3), dotted(4), dotted(5), dotted(6), dotted(1),
                                 dotted(2)}));
}

void TstUpdateIsSearching::startShowsAndRunsTheWindow()
{
    m_window->startSearching();
    QVERIFY(m_window->isVisible());
    // Though created with a parent, the started window is a top-level window, modal to the whole
    // application.
    QVERIFY(m_window->isWindow());
    QCOMPARE(m_window->windowModality(), Qt::ApplicationModal);
    QVERIFY(dotTimer(*m_window)->isActive());
    QCOMPARE(movie(*m_window)->state(), QMovie::Running);

    // Restarting keeps the same movie object and runs it again instead of replacing it.
    QMovie *first = movie(*m_window);
    m_window->stopSearching();
    m_window->startSearching();
    QCOMPARE(movie(*m_window), first);
    QCOMPARE(movie(*m_window)->state(), QMovie::Running);
}

void TstUpdateIsSearching::secondStartBringsAMinimisedWindowBack()
{
    m_window->startSearching();
    m_window->showMinimized();
    QVERIFY(m_window->isMinimized());
    m_window->startSearching();
    QVERIFY(!m_window->isMinimized());
    QVERIFY(m_window->isVisible());
    QVERIFY(dotTimer(*m_window)->isActive());
}

void TstUpdateIsSearching::closingStopsAndHidesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close button") << "btnClose";
    QTest::newRow("cancel button") << "CancelBtn";
    // The empty row stops the window through stopSearching, as when the answer arrives, instead of
    // clicking a button.
    QTest::newRow("the answer arrived") << QString();
}

void TstUpdateIsSearching::closingStopsAndHidesIt()
{
    QFETCH(QString, button);
    m_window->startSearching();
    if (button.isEmpty()) {
        m_window->stopSearching();
    } else {
        QWidget *control = m_window->findChild<QWidget *>(button);
        QVERIFY(control);
        // The named control may be the push button itself or a container holding one; either way
        // the first QPushButton found is clicked.
        auto *push = qobject_cast<QPushButton *>(control) ? qobject_cast<QPushButton *>(control)
                                                          : control->findChild<QPushButton *>();
        QVERIFY(push);
        QTest::mouseClick(push, Qt::LeftButton);
    }
    QVERIFY(!m_window->isVisible());
    QVERIFY(!dotTimer(*m_window)->isActive());
    QCOMPARE(movie(*m_window)->state(), QMovie::NotRunning);
}

void TstUpdateIsSearching::dragMovesOnlyAfterAPressOnTheFrame_data()
{
    QTest::addColumn<bool>("press");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<bool>("moves");
    QTest::newRow("press on the title") << true << QPoint(100, 10) << true;
    QTest::newRow("press low on the frame") << true << QPoint(300, 290) << true;
    QTest::newRow("no press") << false << QPoint(100, 10) << false;
}

void TstUpdateIsSearching::dragMovesOnlyAfterAPressOnTheFrame()
{
    QFETCH(bool, press);
    QFETCH(QPoint, pressAt);
    QFETCH(bool, moves);
    m_window->startSearching();
    m_window->move(200, 150);
    const QPoint before = m_window->pos();
    if (press)
        sendMouse(m_window, QEvent::MouseButtonPress, pressAt, Qt::LeftButton, Qt::LeftButton);
    // Moving the pointer 40 right and 25 down from the press point moves the window by the same
    // amount, e.g. a window at (200,150) ends at (240,175); with no press it must stay put.
    sendMouse(m_window, QEvent::MouseMove, pressAt + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(m_window->pos(), moves ? before + QPoint(40, 25) : before);

    // After the release, moving does not drag any more.
    sendMouse(m_window, QEvent::MouseButtonRelease, pressAt, Qt::LeftButton, Qt::NoButton);
    const QPoint released = m_window->pos();
    // With no button held and the press already released, this move must not shift the window.
    sendMouse(m_window, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_window->pos(), released);
}

void TstUpdateIsSearching::languageChangeShowsTranslatedTexts()
{
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    // Installing a translator posts LanguageChange events; delivering them now lets the window
    // retranslate before its texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    const QStringList keys{QStringLiteral("update"), QStringLiteral("updateChecking"), QStringLiteral("cancel"),
                           QStringLiteral("querying")};
    // Each key must translate to something other than itself, or the comparisons below would pass
    // without any translation loaded.
    for (const QString &key : keys)
        QVERIFY2(QObject::tr(key.toUtf8().constData()) != key, qPrintable(key));
    // On a language change the running window's label_word takes the updateChecking text, while a
    // window built afterwards starts with the form's own text in the new language.
    QCOMPARE(label(*m_window, "label_2")->text(), QObject::tr("update"));
    QCOMPARE(label(*m_window, "label_word")->text(), QObject::tr("updateChecking"));
    QCOMPARE(m_window->findChild<QWidget *>(QStringLiteral("CancelBtn"))->findChild<QPushButton *>()->text(),
             QObject::tr("cancel"));
    // A new window built in English shows the form's texts in English too.
    UpdateIsSearching fresh(m_owner.get());
    QCOMPARE(label(fresh, "label_word")->text(), QStringLiteral("Querying......"));
    english.remove();
}

ORVANE_TEST_MAIN(TstUpdateIsSearching)
#include "tst_updateissearching.moc"
