#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

class CMenuEx;
class CVideoWindow;
class MessageObjectFavorite;
class QAction;

class QWebView;

// The page that shows one favourited feed post. The renderer builds the
// post's HTML and hands it over; this viewer owns the web page and its
// bridge, and turns the page's requests (links, menus, pictures, videos,
// votes and shares) into actions of the main program.
class FavoriteDynamicDialog : public QDialog
{
    Q_OBJECT

public:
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

public slots:
    void slot_loadFinished(bool isFinished);
    void slot_openLink(QUrl url);
};
