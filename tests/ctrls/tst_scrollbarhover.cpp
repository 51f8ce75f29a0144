#include "CScrollBarHover.h"
#include "CTestRunner.h"
#include "ProgramConstants.h"

#include <QListView>
#include <QScrollBar>
#include <QtTest>

// A list's scroll bar is drawn wide only while the mouse is over the list;
// where the style goes to the scroll bar, the list keeps its own style.
class TstScrollBarHover : public QObject
{
    Q_OBJECT

private slots:
    void enterAndLeaveSwitchTheStyle();
    void styleCanGoToTheScrollBarAlone();
};

namespace {

void send(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void TstScrollBarHover::enterAndLeaveSwitchTheStyle()
{
    QListView list;
    CScrollBarHover::install(&list);
    send(&list, QEvent::Enter);
    QCOMPARE(list.styleSheet(), scrollBarHoverStyleSheet.text());
    send(&list, QEvent::Leave);
    QCOMPARE(list.styleSheet(), scrollBarIdleStyleSheet.text());
}

void TstScrollBarHover::styleCanGoToTheScrollBarAlone()
{
    QListView list;
    const QString own = QStringLiteral("QListView{background:white;}");
    list.setStyleSheet(own);
    CScrollBarHover::install(&list, list.verticalScrollBar());
    send(&list, QEvent::Enter);
    QCOMPARE(list.verticalScrollBar()->styleSheet(), scrollBarHoverStyleSheet.text());
    QCOMPARE(list.styleSheet(), own);
    // Events of the scroll bar itself do not count as the list's.
    send(list.verticalScrollBar(), QEvent::Leave);
    QCOMPARE(list.verticalScrollBar()->styleSheet(), scrollBarHoverStyleSheet.text());
}

ORVANE_TEST_MAIN(TstScrollBarHover)
#include "tst_scrollbarhover.moc"
