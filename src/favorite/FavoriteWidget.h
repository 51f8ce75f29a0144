#pragma once

#include "FavoriteData.h"
#include "FavoriteWidgetForm.h"
#include "HttpResponseData.h"
#include "SysUIData.h"

#include <QMap>
#include <QString>
#include <QWidget>

class FavoriteDynamicDialog;
class FavoriteListView;
class MessageData;

// The favourites page of the main window: a search box over the list of
// all favourites and the search results on the left, and on the right a
// bar of buttons over the favourite shown (a link or service-account
// article, a saved feed post or a saved chat record). The minimise,
// maximise and close buttons act on the main window it lives in.
//
// Forward and delete act on the list the user sees, and a search or its
// end takes the favourite shown away with the buttons, so they never act
// on a row of the other list.
//
// The window also fetches the pictures of saved chat records into the
// user's picFavorite folder, for the record shown and for the rows of both
// lists; a picture that could not be fetched is reported as failed and the
// rows keep their placeholder.
class FavoriteWidget : public QWidget
{
    Q_OBJECT

public:
    // The list the forward and delete buttons act on.
    enum ListType { SearchList = 0, MainList = 1 };

    // The window the main window embeds, made without parent on first use.
    static FavoriteWidget *getInstance();

    // Tests make windows of their own; the program uses getInstance().
    explicit FavoriteWidget(QWidget *parent = nullptr);
    ~FavoriteWidget() override;

    // Shows the default page and loads the search results, or the first
    // page of all favourites when no search text is set.
    void refreshFavorite();
    FavoriteDynamicDialog *getDynamicPage() const;

    const FavoriteWidgetForm &form() const { return ui; }
    int listType() const { return m_nListType; }
    QString shownFavoriteCode() const { return m_strFavoriteCode; }
    // Chat pictures asked for and not yet answered.
    int pendingPictureCount() const;

public slots:
    void slot_openFavoriteDiag(FavoriteData &favoriteData);
    void slot_searchFavorite(const QString &text);
    void slot_min();
    void slot_max();
    void slot_close();
    void slot_switchStackPage(int page);
    void slot_notifyWindowsSize();
    void slot_deleteFavorite();
    void slot_forwardFavorite();
    void slot_downloadChatPicture(const QString &strFileId, const QString &strFileName);
    void slot_downloadChatPictureFinished(const HttpResponseData &responseData);
    void slot_downMessageDataPic(qlonglong nFavoriteCode, QString &strFileId, QString &strFileName);
    void slot_skinChangeWidgetShow();
    void slot_skinChange(const SysUIData &skindata);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One chat-picture download: the favourite it belongs to, the server's
    // file id, the picture's name and where it is put.
    struct PictureDownload
    {
        QString favoriteCode;
        QString fileId;
        QString fileName;
        QString filePath;
        bool inFlight = false;
    };

    void initStyle();
    void initButtons();
    void initConnect();
    void retranslateSearchTexts();
    void updateMaxButton();

    FavoriteListView *activeList() const;
    void showListPage(int page);
    void showDetailPage(int page);
    // The default page, without forward and delete.
    void clearDetail();

    void openServiceFavorite(const FavoriteData &favoriteData);
    void openWebFavorite(const FavoriteData &favoriteData);
    void openChatFavorite(const FavoriteData &favoriteData);
    void openDynamicFavorite(const FavoriteData &favoriteData);
    void showChatRecord(const MessageData &message);
    void replaceChatPicture(const PictureDownload &download, bool success);

    void downloadChatPicture(const QString &favoriteCode, const QString &fileId, const QString &fileName);
    void notifyChatPictureResult(bool success, const PictureDownload &download);

    FavoriteWidgetForm ui;
    bool m_bMaxState = false;
    QString m_strSearchText;
    int m_nListType = MainList;
    QString m_strFavoriteCode;
    // The page the search list last asked for: its results or none found.
    int m_nSearchPage = FavoriteWidgetForm::SearchListPage;
    // Started downloads by favourite code text followed by file id; an
    // entry is replaced by a new start of the same picture.
    QMap<QString, PictureDownload> m_mapDownloadPicture;
};
