#include "CChildSignals.h"
#include "CLineEditEx.h"
#include "CTestRunner.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What reached a window's slots; kept outside the windows, which are gone
// when it is read.
QStringList g_reports;

// A window whose line edit reports losing the focus to a member slot and
// to a functor run in the window's context; its destructor disconnects its
// children first, as a window of the program does.
class ReportingWindow : public QWidget
{
public:
    ReportingWindow()
        : m_edit(new CLineEditEx(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        connect(m_edit, &CLineEditEx::signal_foucsout, this, &ReportingWindow::slot_focusOut);
        connect(m_edit, &CLineEditEx::signal_foucsout, this, [] { g_reports << QStringLiteral("functor"); });
    }

    ~ReportingWindow() override { CChildSignals::disconnectFrom(this); }

    QLineEdit *innerEdit() const { return m_edit->lineEdit(); }

    void slot_focusOut() { g_reports << QStringLiteral("member slot"); }

private:
    CLineEditEx *m_edit;
};

} // namespace

class TstChildSignals : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_reports.clear(); }

    void focusLostWhileTheWindowGoesReachesNoSlot();
    void aLiveWindowStillHearsItsChildren();
    void connectionsAmongTheChildrenStay();
};

void TstChildSignals::focusLostWhileTheWindowGoesReachesNoSlot()
{
    // Without the cut, the edit's focus-out would reach the window after its
    // own destructor has run.
    auto *window = new ReportingWindow;
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY2(QTest::qWaitForWindowActive(window), "the window never became active");
    window->innerEdit()->setFocus();
    QVERIFY2(window->innerEdit()->hasFocus(), "the line edit never took the focus");
    delete window;
    QCOMPARE(g_reports, QStringList());
}

void TstChildSignals::aLiveWindowStillHearsItsChildren()
{
    ReportingWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY2(QTest::qWaitForWindowActive(&window), "the window never became active");
    window.innerEdit()->setFocus();
    window.innerEdit()->clearFocus();
    QCOMPARE(g_reports, (QStringList{ "member slot", "functor" }));
    g_reports.clear();
}

void TstChildSignals::connectionsAmongTheChildrenStay()
{
    QWidget window;
    auto *source = new QLineEdit(&window);
    auto *target = new QLineEdit(&window);
    connect(source, &QLineEdit::textChanged, target, &QLineEdit::setText);
    connect(source, &QLineEdit::textChanged, &window, [] { g_reports << QStringLiteral("window"); });
    CChildSignals::disconnectFrom(&window);
    source->setText(QStringLiteral("moved"));
    QCOMPARE(target->text(), QStringLiteral("moved"));
    QVERIFY(g_reports.isEmpty());
}

ORVANE_TEST_MAIN(TstChildSignals)
#include "tst_childsignals.moc"
