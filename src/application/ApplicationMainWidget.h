#pragma once

#include "ApplicationMainWidgetForm.h"
#include "CApplicationData.h"
#include "SysUIData.h"

#include <QMap>
#include <QMultiMap>
#include <QTimer>
#include <QWidget>

class CMenuEx;
class QAction;

// The workbench page of the main window: the entries of the user's
// application tree on the left, the applications of the chosen entry as
// tiles on the right, a search over both by name or pinyin, and the add
// menu. It shows what the application manager announces.
class ApplicationMainWidget : public QWidget
{
    Q_OBJECT

public:
    // The panel the main window embeds, made on first use.
    static ApplicationMainWidget *instance();

    // Tests make panels of their own; the program uses instance().
    explicit ApplicationMainWidget(QWidget *parent = nullptr);
    ~ApplicationMainWidget() override;

    // The application centre dialog, normal and active.
    static void openApplicationCenter();

    const ApplicationMainWidgetForm &form() const { return ui; }
    QString currentCode() const { return strCurrentCode; }

public slots:
    void slot_loadSubApp(QString strAppCode);
    void slot_openAppCenter();
    void slot_setApplicationCount(int nCount);
    void slot_addApplication(const QString &strRootCode, const QMultiMap<QString, CApplicationData> &multiMap);
    void slot_addAppCenterToListViewEx();
    void slot_addApplicationToListViewEx(const CApplicationData &appData);
    void slot_addApplicationListToListViewEx(const QList<CApplicationData> &applicationList);
    void slot_deleteApplicationFromListView(QString strAppCode);
    void slot_deleteApplicationFromListViewEx(QString strAppCode);
    void slot_NotifyApplicationOperationResult(const QString &strAppCode, int nType, bool bSuccess);
    void slot_changeSearchText(QString strCurSearchStr);
    void slot_notifyUpdateApplication(const CApplicationData &data);
    void slot_min();
    void slot_max();
    void slot_close();
    void slot_sreachApp();
    void slot_notifyWindowsSize();
    void slot_ItemCountChanged(QString strAppCode);
    void slot_skinChangeWidgetShow();
    void slot_handleAddSetMenu(QAction *action);
    void slot_openAddApplicationCenter();
    void slot_skinChange(const SysUIData &skindata);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initStyle();
    void initConnections();
    void retranslateTips();
    void updateMaxButton();
    // The entries of the left list: the categories' children, applications
    // always, groups only with children of their own.
    void addCategories(QList<CApplicationData> categories, const QMultiMap<QString, CApplicationData> &multiMap);
    void rememberForSearch(const CApplicationData &app);
    bool isShownBySwitches(const QString &appCode) const;

    ApplicationMainWidgetForm ui;
    bool bFirstLoad = true;
    QString strCurrentCode;
    QTimer searchTimer;
    QString strSearchText;
    QMap<QString, CApplicationData> mapSearchApplication;
    CMenuEx *pAddMenu = nullptr;
    QAction *pInviteChatAction = nullptr;
    QAction *pAddServiceAction = nullptr;
    QAction *pAddApplicationAction = nullptr;
};
