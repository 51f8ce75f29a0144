#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class CImageTable;
class CMenuEx;
class CPushBttonWithMenu;
class CPushButtonIconEx;
class DeleteEmoGroupWidget;
#include <QAbstractButton>
class QAction;
class QHBoxLayout;
class QStackedWidget;
class SysUIData;

// The emoticon picker: the small frameless panel the main window pops up
// beside a chat plug-in's emoticon button (bus event 4814). It shows the
// built-in packs and the user's own groups in grids, sends the emoticon the
// user clicks to the chat plug-ins (4815 for a built-in pack's, 4816 for
// the user's own) and tells them when it shows and hides (4821). From its
// settings menu the user adds pictures to a group, imports and exports
// packages and adds groups; the bar along its bottom holds the pack
// buttons, a paged strip of the user's group buttons whose menus add,
// rename, delete and reorder groups, and the settings button.
//
// One picker per process, made on first use and kept.
class CImageSelect : public QWidget
{
    Q_OBJECT

public:
    enum Page { DefaultPage = 0, DefinePage = 1, EmptyPage = 2, ClassicPage = 3, LionPage = 4 };

    static CImageSelect *instance();
    // The picker if one has been made; null otherwise.
    static CImageSelect *existingInstance();
    ~CImageSelect() override;

    // Shows the picker for a chat, or hides it when the same caller kind
    // asks again while it is up.
    void showForChat(const QString &jid, int kind);
    // Reads the user groups again and rebuilds the bar when they changed.
    void refreshGroupList();
    void setGroupAreaVisible(bool visible);
    void hidePicker();
    // Fills the built-in packs' grids that found their packs not loaded yet.
    void refreshBuiltInPacks();

    // State for the main window and tests.
    int currentPage() const;
    QString chatId() const { return m_chatId; }
    int callerKind() const { return m_callerKind; }
    QString currentGroup() const { return m_currentGroup; }
    QString definePageGroup() const { return m_definePageGroup; }
    QStringList userGroups() const { return m_userGroups; }
    QStringList allGroups() const { return m_allGroups; }
    // The group names whose buttons are on the bar now, in order.
    QStringList shownGroupButtons() const;
    int firstShown() const { return m_firstShown; }
    int lastShown() const { return m_lastShown; }
    bool isBusy() const { return m_busy; }
    QAbstractButton *checkedButton() const { return m_checkedButton; }
    CMenuEx *settingsMenu() const { return m_settingsMenu; }
    QAction *addGroupAction() const { return m_addGroupAction; }
    QAction *addEmoticonAction() const { return m_addEmoticonAction; }
    QAction *importAction() const { return m_importAction; }
    QAction *exportAction() const { return m_exportAction; }
    // Gets the settings menu ready as a click of the settings button does,
    // without opening it.
    void prepareSettingsMenu();
    DeleteEmoGroupWidget *deleteGroupDialog() const { return m_deleteGroupDialog; }

    // The group bar's actions (also reached through the buttons' menus).
    void addGroup(const QString &after);
    void renameGroup(const QString &group);
    void deleteGroup(const QString &group);
    void moveGroupToTop(const QString &group);
    void moveGroupFront(const QString &group);
    void moveGroupBack(const QString &group);
    void showGroupButtons(int first, const QStringList &groups);

signals:
    // Declared for the plug-ins' sake; the choice leaves only by the bus.
    void signal_selectEmoticon(QString jid, QString sel_index, QString sel_file);
    void signal_selectEmoticon_U(QString jid, QString sel_index, QString sel_file);

public slots:
    void slot_selectEmoticon(QString strGroup, QString strShortCut, QString strImageName);
    void AddEmotion();
    void slot_AddEmot(QString strJid, QString strGroup, QString strEmoPath);
    void slot_addEmoticonFinished(QString strJid);
    void slot_AddEmoTips(QString stJid, QString strTitle, QString strTips);
    void slot_delemo(QString strJid);
    void slot_delAllEmotion(QString strJid);
    void slot_deleteAllEmotion();
    void slot_delEmoGroupFinish(QString jid);
    void menu_clicked(QAction *act);
    void im_export_menu();
    void setIndex();
    void slot_defaultEmotion();
    void slot_classicEmotion();
    void slot_dragonBallEmotion();
    void slot_LionEmotion();
    void slot_GrvlEmotion();
    void slot_tableViewValueChang(int nValue);
    void slot_skinChange(const SysUIData &skindata);
    void slot_AutoHide();
    void slot_groupBtnClicked();
    void slot_triggerGroupAction(QString strGroupName, QString strAction);
    void slot_pageUpBtnClicked();
    void slot_pageDownBtnClicked();
    void slot_delEmoGroup(int iDelType, QString strDelGroupName, QString strSaveGroupName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CImageSelect();

    // The form.
    void setupForm();
    QWidget *setupPages(QWidget *parent);
    CImageTable *addGridPage(const char *pageName, const char *layoutName, const char *gridName);
    QWidget *setupEmptyPage();
    QWidget *setupBottomBar(QWidget *parent);
    CPushBttonWithMenu *packButton(QWidget *parent, const char *name, int width);
    void retranslateForm();

    void initStyle();
    void initConnect();
    void initMenu();
    void setGroupButtonTexts();
    void setDefaultEmoticonData();
    void setClassicEmoticonData();
    void setDragonBallEmoticonData();
    void setZQLionEmoticonData();
    void setGrvlEmoticonData();
    // Fills a pack grid; false when the pack is not loaded yet.
    bool fillPackGrid(CImageTable *grid, const char *packId);
    void showPackPage(Page page);
    void showEmoticonByGroup(const QString &group);
    void checkButton(QAbstractButton *button);
    void showPage(Page page);
    void importPackage();
    void exportPackage();
    void showTip(const QString &title, const QString &text);
    void bringBack();

    // The group bar.
    void initGroups();
    void initBuiltInButtons(const QList<CPushBttonWithMenu *> &buttons);
    void initGroupButton(CPushBttonWithMenu *button, const QString &name);
    void clearGroupButtons();
    void updatePageButtons();
    void enableGroupActions();
    void rebuildAllGroups();
    int availableGroupWidth() const;
    QList<int> groupWidths() const;
    void showPageHolding(int index);
    QString groupButtonStyle(const SysUIData &skin) const;

    // Form widgets.
    CBaseFormEx *m_frame = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    CImageTable *m_defaultTable = nullptr;
    CImageTable *m_defineTable = nullptr;
    CImageTable *m_classicTable = nullptr;
    CImageTable *m_lionTable = nullptr;
    CPushButtonIconEx *m_addButton = nullptr;
    CPushBttonWithMenu *m_btnDefault = nullptr;
    CPushBttonWithMenu *m_btnClassic = nullptr;
    CPushBttonWithMenu *m_btnLion = nullptr;
    CPushBttonWithMenu *m_btnGrvl = nullptr;
    QWidget *m_groupWrapWidget = nullptr;
    QWidget *m_groupWidget = nullptr;
    QHBoxLayout *m_groupWidgetLayout = nullptr;
    QWidget *m_btnWidget = nullptr;
    CIconButtonEx *m_pageUpBtn = nullptr;
    CIconButtonEx *m_pageDownBtn = nullptr;
    CIconButtonEx *m_setEmo = nullptr;

    QString m_chatId;
    bool m_classicLoaded = false;
    bool m_dragonBallLoaded = false;
    CMenuEx *m_settingsMenu = nullptr;
    QAction *m_addGroupAction = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_addEmoticonAction = nullptr;
    QStringList m_allGroups;
    QStringList m_fixedGroups;
    QStringList m_userGroups;
    int m_firstShown = 0;
    int m_lastShown = 0;
    QString m_currentGroup;
    QString m_definePageGroup;
    // Nothing is on the user-group page before a group is first shown, so
    // a scroll there has nothing to complete.
    bool m_definePageComplete = true;
    int m_defineCount = 0;
    QList<QPointer<CPushBttonWithMenu>> m_groupButtons;
    QMap<QString, int> m_buttonWidths;
    int m_usedWidth = 0;
    bool m_busy = false;
    QPointer<QAbstractButton> m_checkedButton;
    bool m_lionPageLoaded = false;
    DeleteEmoGroupWidget *m_deleteGroupDialog = nullptr;
    int m_callerKind = 0;
    QString m_selfDefineText;
    QTimer m_autoHideTimer;
};
