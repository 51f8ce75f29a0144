#pragma once

#include <QObject>
#include <QString>

class FavoriteDynamicDialog;

// The object the saved feed post's page reaches as "messageObject". The page
// calls its slots; most only announce the request as the signal of the same
// name. The HTML the viewer inserts travels through the read-only property
// strNewLine, never inside a script's text.
//
// Requests that act on files or links (save, play, open) go to the viewer,
// which checks them: the page is not trusted to name files or addresses.
class MessageObjectFavorite : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strNewLine READ strNewLine)

public:
    explicit MessageObjectFavorite(QObject *parent = nullptr);

    QString strNewLine() const { return m_strNewLine; }
    void setStrNewLine(const QString &html) { m_strNewLine = html; }

    // The viewer that acts on the page's file and link requests; without
    // one, the process-wide viewer does.
    void setViewer(FavoriteDynamicDialog *viewer) { m_viewer = viewer; }

signals:
    void signal_showFriendDynamic(QString uid, QString nick);
    void signal_showVcard(QString uid);
    void signal_showChatDialog(QString uid);
    void signal_praise(QString id, QString statusId, QString uid, QString nick);
    void signal_sendComment(QString id, QString statusId, QString statusUid, QString bereplyuid, QString bereplynick,
                            QString cmtid, QString commentHtml, QString strRemove);
    void signal_deleteComment(QString id, QString statusId, QString statusUid, QString cmtId, QString xlength,
                              QString ylength);
    void signal_deleteDynamic(QString statusId);
    void signal_selectEmotion(QString id);
    void signal_getCommentContent(QString id, QString statusId, QString dynamicOwnerUid, QString count);
    void signal_publish(QString content, bool bMoment, QString shareType);
    void signal_showNoticePage();
    void signal_selectTopic(QString id);
    void signal_selectFriend(QString id);
    void signal_selectImage();
    void signal_scrollToBottom(bool bBottom);
    void signal_showImageMenu(QString picPath);
    void signal_showTextMenu(QString selectedText, QString id);
    void signal_showInputMenu(QString selectedText, QString id, QString content);
    void signal_showInputContent(QString selectedText, QString id, bool isTopicDivShow, QString xlength,
                                 QString ylength);
    void signal_viewImage(QString strPicPath);
    void signal_inputTextChanged(QString strText);
    void signal_showDynamicDetail(QString statusid, QString statusuid);
    void signal_showShareTopic(QString id);

public slots:
    void slot_showFriendDynamic(QString uid, QString nick);
    void slot_showVcard(QString uid);
    void slot_showChatDialog(QString uid);
    void slot_showNoticePage();
    void slot_showImageMenu(QString picPath);
    void slot_showTextMenu(QString selectedText, QString id);
    void slot_viewImage(QString picPath);
    void slot_showShareTopic(QString topicId);

    void slot_praise(QString id, QString statusId, QString uid, QString nick);
    void slot_sendComment(QString id, QString statusId, QString statusUid, QString bereplyuid, QString bereplynick,
                          QString cmtid, QString commentHtml, QString strRemove);
    void slot_deleteComment(QString id, QString statusId, QString statusUid, QString cmtId, QString xlength,
                            QString ylength);
    void slot_deleteDynamic(QString statusId);
    void slot_selectEmotion(QString id);
    void slot_getCommentContent(QString id, QString statusId, QString dynamicOwnerUid, QString count);
    void slot_selectTopic(QString id);
    void slot_selectFriend(QString id);
    void slot_selectImage();
    void slot_scrollToBottom(bool bBottom);
    void slot_showInputMenu(QString selectedText, QString id, QString content);
    void slot_showDynamicDetail(QString statusid, QString statusuid);
    void slot_publish(QString content, bool bMoment, QString isShare);
    void slot_publish(QString content, bool bMoment);
    void slot_showInputContent(QString selectedText, QString id, bool isTopicDivShow = false,
                               QString xlength = QString(), QString ylength = QString());

    void slot_saveImage(QString strSrc);
    void slot_showShareService(QString link);
    void slot_showShareLink(QString strLink);
    void slot_showVedio(QString id, QString path, QString rotate);
    void slot_downloadVedioPhoto(QString vediopid, QString vediopName);
    void slot_showVoteDetail(QString voteId, QString voteName, QString voteDes);

    // Requests of the feed page that the saved post does not serve.
    void slot_inputOnPaste(QString id);
    void slot_hideMaskWidget(int bshow);
    void slot_showTreatMenu(QString text);
    void slot_getFocus();
    void slot_refreashPage();
    void slot_showPersonInfo(QString uid);
    void slot_hidePersonInfo(QString uid);
    void slot_showVotePage();
    void slot_showVoteMenu(QString voteId, QString voteName, QString voteDes, QString strVoteUid,
                           QString strVoteShareMode);

private:
    FavoriteDynamicDialog *viewer() const;

    QString m_strNewLine;
    FavoriteDynamicDialog *m_viewer = nullptr;
};
