#pragma once

#include "FavoriteData.h"
#include "HttpResponseData.h"
#include "ShareMediaDownload.h"

#include <QList>
#include <QListView>
#include <QMap>
#include <QModelIndex>
#include <QString>

class CMenuEx;
class FavoriteDelegate;
class MessageData;
class QAction;
class QStandardItem;
class QStandardItemModel;

// The list of the user's saved favourites, loaded page by page from the
// favourites API: the main list shows all of them, the search list the
// server's results for one search text. Every favourite becomes one row
// whose item roles (FavoriteItemRoles) the row painter reads.
//
// Answers to a page asked for before the last reset or search are dropped,
// so a slow page of an old search never lands in a newer list.
class FavoriteListView : public QListView
{
    Q_OBJECT

public:
    enum ListMode { SearchList = 0, MainList = 1 };

    explicit FavoriteListView(QWidget *parent = nullptr);
    ~FavoriteListView() override;

    void setListMode(int mode) { m_nListMode = mode; }
    int listMode() const { return m_nListMode; }
    void initFavoriteList();
    void updateMessagePicture(const QString &code, const QString &fileId, const QString &path);

    int pageSize() const { return m_nPageSize; }
    // Rows per page for a screen of the given available height.
    static int pageSizeForHeight(int availableHeight);
    static int pageCount(int totalCount, int pageSize);
    // The row's date: today, month/day this year, year/month/day before.
    static QString getTimeStr(qint64 msecs, const QDate &today);
    static QString getTimeStr(qint64 msecs);
    // A post's text as one plain line: links, mentions and topics shortened.
    static QString convertDynamicText(const QString &text);

    qint64 selectedCode() const { return m_nSelectedCode; }
    QStandardItemModel *favoriteModel() const { return m_model; }

signals:
    void signal_openFavoriteDiag(FavoriteData &favoriteData);
    void signal_switchStackPage(int page);
    void signal_downMessageDataPic(qlonglong nFavoriteCode, QString &strFile, QString &strFileName);

public slots:
    void slot_searchFavorite(QString strSearch);
    void slot_deleteFavorite();
    void slot_forwardFavorite();
    // Mirrors a server page into the local favourites table; the program
    // itself never calls it, since the list shows the server's pages only.
    void slot_synLocalDBData(const QList<FavoriteData> &list);

private slots:
    void slot_ScrollBarValueChang(int value);
    void slot_showServerSearchedResult(const QList<FavoriteData> &list);
    void slot_deleteFavoriteResult(bool bSucced, qlonglong code);
    void slot_notifyDownloadServiceIconResult(const QString &strServiceCode, const QString &strIconPath);
    void menuClick(QAction *action);
    // Pictures of service and link rows, of posts and of post videos.
    void slot_updateServiceImage(bool bRes, qlonglong code, QString &strObjectId, QString &strPath);
    void slot_downDynamicFirstPicDone(const HttpResponseData &repData);
    void slot_downDynamicVedioImgFinished(bool bSuccess, QString strSessionId, QString strSequenceId,
                                          MediaFileType eType, QString strFilePath, QString strFileId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createMenu();
    void resetList();
    void requestNextPage();
    void requestFavoritePage(int page);
    void pageAnswered(bool bSucced, int nPageNumber, int nTotalCount, const QList<FavoriteData> &list);
    void requestDeleteFavorite(qint64 code);

    QStandardItem *newRow(const FavoriteData &favourite, const QString &kind, int height);
    void appendRow(QStandardItem *item, qint64 code);
    void addChatItem(const FavoriteData &favourite);
    void addServiceItem(const FavoriteData &favourite);
    void addWebItem(const FavoriteData &favourite);
    void addDynamicItem(const FavoriteData &favourite);
    void addNoSupportItem(const FavoriteData &favourite);
    QString servicePicture(qint64 code, const QString &img);
    void startServicePicDownload(qint64 code, const QString &name);
    QString chatPicture(qint64 code, const MessageData &message);
    void requestChatPicture(qint64 code, const MessageData &message);
    QString dynamicPicture(qint64 code, const DynamicResponseData &post);
    QString videoPicture(qint64 code, const ShareVideoInfo &video);
    static bool isDynamicPictureLocal(const QString &name, QString &path);
    void downloadDynamicPicture(const QString &name, bool thumbnail);
    void downloadVideoPicture(const QString &code, const QString &path, const QString &id);
    // Sets the picture of every row waiting for pending, and forgets the wait.
    void pictureArrived(const QString &pending, const QString &path);
    static int getTextLineCount(const QString &text);
    static QString headImage(qint64 code, const QString &photoName);

    void setMenuState(const QString &kind, bool noShare);
    void forwardChat(const FavoriteChatContent &chat);
    void shareFavorite(const FavoriteData &favourite);
    static void showTip(const QString &text);

    QStandardItemModel *m_model;
    FavoriteDelegate *m_delegate;
    int m_nLastScrollMax = 0;
    int m_nCurentQuryPage = 1;
    int m_nTotalPage = 0;
    int m_nPageSize = 10;
    int m_nFillThreshold = 9;
    QString m_strSearch;
    QList<qint64> m_shownCodes;
    QMap<qint64, FavoriteData> m_favorites;
    QMap<qint64, QStandardItem *> m_items;
    QMap<qint64, QString> m_pendingPictures;
    int m_nListMode = MainList;
    int m_nSearchShow = 2;
    // Bumped by every reset: answers carrying an older value are stale.
    int m_nGeneration = 0;
    // Pages asked for and not yet answered in this generation.
    QList<int> m_pagesInFlight;

    CMenuEx *m_menu = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_forwardAction = nullptr;
    QList<QAction *> m_shareActions;
    QAction *m_deleteAction = nullptr;
    QModelIndex m_menuIndex;
    qint64 m_nSelectedCode = 0;
};
