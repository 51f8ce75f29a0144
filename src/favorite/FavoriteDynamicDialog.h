#pragma once

#include "MessageObjectFavorite.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

class CMenuEx;
class CVideoWindow;
class QAction;
class QVBoxLayout;
class QWebView;

// The page that shows one favourited feed post. The renderer builds the
// post's HTML and hands it over; this viewer owns the web page and its
// bridge "messageObject", and turns the page's requests (links, menus,
// pictures, videos, votes and shares) into actions of the main program.
//
// The page is loaded once, without waiting for it: what the renderer sends
// before it is there is kept and run, in order, once it has loaded.
// Whatever the page asks for is checked here, not trusted: only web
// addresses are opened, and only files inside the signed-in user's folder
// are played or saved.
class FavoriteDynamicDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks where to save a picture; an empty answer cancels.
    using SaveFileAsker =
        std::function<QString(const QString &caption, const QString &proposedName, const QString &filter)>;
    // Replaces the save dialog (QFileDialog::getSaveFileName) for every
    // viewer; an empty function brings the dialog back.
    static void setSaveFileAsker(const SaveFileAsker &asker);

    explicit FavoriteDynamicDialog(QWidget *parent = nullptr);
    ~FavoriteDynamicDialog() override;

    // The viewer of the process: the favourites window's own one, or one
    // made here without parent when none exists.
    static FavoriteDynamicDialog *getInstance();

    void showDynamic(const QString &html, const QString &statusId, bool bSuccess, QString errorKind,
                     bool bNoAccess);
    void prependMessage(QString html);
    void appendComment(QString id, QString html, QString elementId, bool bFlag);
    void refreshPic(QString a, QString b);
    void updatePhoto(QString a, QString b);
    void updateVedioImg(QString id, QString path);
    void showAuthorityError(QString code);
    void showVideo(QString id, QString path, QString rotate);
    void downloadVideo(QString videoId, QString fileName);
    void showVoteDetail(QString voteId, QString voteName, QString voteDes);
    void openShareLink(QString link);
    void openServiceLink(QString link);
    // Offers to save a picture of the page (a path or a file URL) under a
    // name the user picks.
    void saveImage(const QString &src);

    // The local files of the enlargeable pictures of a page's HTML, in page
    // order, those that exist.
    static QStringList getPicturePaths(const QString &html);

    bool isPageLoaded() const { return m_bLoadFinished; }

public slots:
    void slot_loadFinished(bool isFinished);
    void slot_openLink(QUrl url);
    void slot_showFriendDynamic(QString uid, QString nick);
    void slot_showVcard(QString uid);
    void slot_showChatDialog(QString uid);
    void slot_showNoticePage();
    void slot_showImageMenu(QString picPath);
    void slot_showTextMenu(QString selectedText, QString id);
    void slot_picMenuClick(QAction *action);
    void slot_textMenuClick(QAction *action);
    void slot_viewImage(QString strPicPath);
    void slot_showShareTopic(QString topicId);
    void slot_PlayAudioError();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A page call made before the page was there; html goes to strNewLine
    // just before the call when withHtml is set.
    struct PendingCall
    {
        bool withHtml = false;
        QString html;
        QString script;
    };

    void setupForm();
    void retranslateForm();
    void initWebView();
    void initMenus();
    void loadPage();
    void runScript(const QString &script);
    void runWithNewLine(const QString &html, const QString &script);
    void showInfo(const QString &text);
    bool checkOffline();
    void openTopicDynamic(const QString &topicId);
    void openFriendDynamic(const QString &uid);
    bool waitsForPage() const { return m_bPageLoaded && !m_bLoadEnded; }

    QVBoxLayout *m_verticalLayout = nullptr;
    QWidget *m_backWidget = nullptr;
    QVBoxLayout *m_verticalLayout2 = nullptr;
    QWebView *m_webView = nullptr;
    CMenuEx *m_pPicMenu = nullptr;
    CMenuEx *m_pTextMenu = nullptr;
    QAction *m_pLookupAction = nullptr;
    QAction *m_pSaveAsAction = nullptr;
    QAction *m_pCopyAction = nullptr;
    QAction *m_pSelectAllAction = nullptr;
    MessageObjectFavorite m_messageObject;
    bool m_bLoadFinished = false;
    QString m_strPageKey;
    QString m_strPicPath;
    QString m_strSelectedText;
    QString m_strSelectId;
    bool m_bShowingTip = false;
    CVideoWindow *m_pVideoWindow = nullptr;
    bool m_bPageLoaded = false;
    // The load has ended, well or not.
    bool m_bLoadEnded = false;
    QVector<PendingCall> m_pendingCalls;
};
