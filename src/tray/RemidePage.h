#pragma once

#include "HttpResponseData.h"
#include "ReminderData.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

// The window that greets the signed-in user with the reminders of the day:
// a birthday card, a work-anniversary card and the enterprise's event
// pictures, one page at a time with arrows and page marks. Each reminder is
// shown once: the ids shown are kept in the user's settings. Missing event
// pictures are downloaded into the received-pictures folder and their pages
// added as they arrive; a click on a page with a link opens it in the
// browser.
class RemidePage : public QWidget
{
    Q_OBJECT

public:
    // The one window, made hidden on first use.
    static RemidePage *instance();
    // The screen area the window centres itself in and stays inside when
    // dragged; the primary screen's available area when empty. For tests.
    static void setScreenArea(const QRect &area);
    static QPoint centredPosition(const QRect &area, const QSize &size);
    // Where a drag to p leaves the window: at least DPI(10) of it stays in
    // the area on each side.
    static QPoint clampedDragPosition(const QPoint &p, const QRect &area, const QSize &size);

    explicit RemidePage(QWidget *parent = nullptr);
    ~RemidePage() override;

    // Rebuilds the pages from a new list from the server.
    void setReminderList(QList<ReminderData> list);

    // The reminder ids of the pages in viewing order, and the one on show.
    QStringList pageReminderIds() const;
    int currentPosition() const { return m_currentPos; }

public slots:
    void slot_closeButtonClick();
    void slot_closeContinueButtonClick();
    void slot_prePageClick();
    void slot_downloadFinished(HttpResponseData data);
    void slot_openLink();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void retranslateForm();
    void resetPages();
    void addTextReminder(const ReminderData &reminder, bool &birthdayMade);
    void addEventReminder(const ReminderData &reminder);
    void startDownload(const ReminderData &reminder, const QString &path);
    QWidget *makeBirthdayPage(const ReminderData &reminder);
    QWidget *makeHirePage(const ReminderData &reminder);
    QWidget *makePicturePage(const QString &path, const QString &reminderId);
    QLabel *makeTextLabel(QWidget *page, const QString &text);
    int addPage(QWidget *page, const QString &link);
    void addPageMark();
    void updateCurrentPage();
    void updateCursor();
    void refreshArrows();
    void showCentred();
    void storeShownEvents();

    QStackedWidget *m_stack = nullptr;
    QHBoxLayout *m_labLayout = nullptr;
    QWidget *m_markOwner = nullptr;
    QPushButton *m_closeBtn = nullptr;
    QPushButton *m_prePageBtn = nullptr;
    QPushButton *m_nextPageBtn = nullptr;

    QPoint m_dragPosition;
    int m_currentPos = 0;
    QList<QLabel *> m_dotLabels;
    QList<int> m_pageOrder;
    QMap<QString, QString> m_pendingLinks;
    QMap<QString, QString> m_pendingIds;
    QMap<int, QString> m_pageLinks;
    QStringList m_shownEventIds;
    QString m_textStyle;
    QString m_dotStyle;
    QString m_currentDotStyle;
};
