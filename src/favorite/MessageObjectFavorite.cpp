/*
 * Implements the page's messageObject. Each slot does one of three things: re-emits its arguments
 * unchanged as the signal of the same name, hands a save, play, open or vote request straight to a
 * FavoriteDynamicDialog method, or returns without effect. viewer() looks the dialog up anew on
 * every such request: the one given to setViewer, else FavoriteDynamicDialog::getInstance().
 * Because the lookup is not cached, a later setViewer, or setViewer(nullptr), takes effect from
 * the next request on.
 */
#include "MessageObjectFavorite.h"

#include "FavoriteDynamicDialog.h"

MessageObjectFavorite::MessageObjectFavorite(QObject *parent)
    : QObject(parent)
{
}

// Returns m_viewer when it is set and the process-wide instance otherwise; every viewer request
// below goes through this choice.
FavoriteDynamicDialog *MessageObjectFavorite::viewer() const
{
    return m_viewer ? m_viewer : FavoriteDynamicDialog::getInstance();
}

// Pure relays from here down to slot_showInputContent: arguments pass unchanged and in order, and
// nothing is checked or stored.
void MessageObjectFavorite::slot_showFriendDynamic(QString uid, QString nick)
{
    emit signal_showFriendDynamic(uid, nick);
}

void MessageObjectFavorite::slot_showVcard(QString uid)
{
    emit signal_showVcard(uid);
}

void MessageObjectFavorite::slot_showChatDialog(QString uid)
{
    emit signal_showChatDialog(uid);
}

void MessageObjectFavorite::slot_showNoticePage()
{
    emit signal_showNoticePage();
}

void MessageObjectFavorite::slot_showImageMenu(QString picPath)
{
    emit signal_showImageMenu(picPath);
}

void MessageObjectFavorite::slot_showTextMenu(QString selectedText, QString id)
{
    emit signal_showTextMenu(selectedText, id);
}

void MessageObjectFavorite::slot_viewImage(QString picPath)
{
    emit signal_viewImage(picPath);
}

void MessageObjectFavorite::slot_showShareTopic(QString topicId)
{
    emit signal_showShareTopic(topicId);
}

void MessageObjectFavorite::slot_praise(QString id, QString statusId, QString uid, QString nick)
{
    emit signal_praise(id, statusId, uid, nick);
}

void MessageObjectFavorite::slot_sendComment(QString id, QString statusId, QString statusUid, QString bereplyuid,
                                             QString bereplynick, QString cmtid, QString commentHtml,
                                             QString strRemove)
{
    emit signal_sendComment(id, statusId, statusUid, bereplyuid, bereplynick, cmtid, commentHtml, strRemove);
}

void MessageObjectFavorite::slot_deleteComment(QString id, QString statusId, QString statusUid, QString cmtId,
                                               QString xlength, QString ylength)
{
    emit signal_deleteComment(id, statusId, statusUid, cmtId, xlength, ylength);
}

void MessageObjectFavorite::slot_deleteDynamic(QString statusId)
{
    emit signal_deleteDynamic(statusId);
}

void MessageObjectFavorite::slot_selectEmotion(QString id)
{
    emit signal_selectEmotion(id);
}

void MessageObjectFavorite::slot_getCommentContent(QString id, QString statusId, QString dynamicOwnerUid,
                                                   QString count)
{
    emit signal_getCommentContent(id, statusId, dynamicOwnerUid, count);
}

void MessageObjectFavorite::slot_selectTopic(QString id)
{
    emit signal_selectTopic(id);
}

void MessageObjectFavorite::slot_selectFriend(QString id)
{
    emit signal_selectFriend(id);
}

void MessageObjectFavorite::slot_selectImage()
{
    emit signal_selectImage();
}

void MessageObjectFavorite::slot_scrollToBottom(bool bBottom)
{
    emit signal_scrollToBottom(bBottom);
}

void MessageObjectFavorite::slot_showInputMenu(QString selectedText, QString id, QString content)
{
    emit signal_showInputMenu(selectedText, id, content);
}

void MessageObjectFavorite::slot_showDynamicDetail(QString statusid, QString statusuid)
{
    emit signal_showDynamicDetail(statusid, statusuid);
}

// The page's isShare value goes out as the signal's shareType.
void MessageObjectFavorite::slot_publish(QString content, bool bMoment, QString isShare)
{
    emit signal_publish(content, bMoment, isShare);
}

// The two-argument form sends an empty shareType, so listeners handle one signal shape for both
// forms.
void MessageObjectFavorite::slot_publish(QString content, bool bMoment)
{
    emit signal_publish(content, bMoment, QString());
}

// The header's defaults let the page leave out the last three arguments; they then arrive here as
// false and two empty strings.
void MessageObjectFavorite::slot_showInputContent(QString selectedText, QString id, bool isTopicDivShow,
                                                  QString xlength, QString ylength)
{
    emit signal_showInputContent(selectedText, id, isTopicDivShow, xlength, ylength);
}

// From here on, requests do not become signals. Each calls the viewer directly, so no listener of
// this object sees them, and what happens is up to that dialog.
void MessageObjectFavorite::slot_saveImage(QString strSrc)
{
    viewer()->saveImage(strSrc);
}

void MessageObjectFavorite::slot_showShareService(QString link)
{
    viewer()->openServiceLink(link);
}

void MessageObjectFavorite::slot_showShareLink(QString strLink)
{
    viewer()->openShareLink(strLink);
}

void MessageObjectFavorite::slot_showVedio(QString id, QString path, QString rotate)
{
    viewer()->showVideo(id, path, rotate);
}

void MessageObjectFavorite::slot_downloadVedioPhoto(QString vediopid, QString vediopName)
{
    viewer()->downloadVideo(vediopid, vediopName);
}

void MessageObjectFavorite::slot_showVoteDetail(QString voteId, QString voteName, QString voteDes)
{
    viewer()->showVoteDetail(voteId, voteName, voteDes);
}

// These bodies are empty: the call returns with no signal and no effect.
void MessageObjectFavorite::slot_inputOnPaste(QString) {}
void MessageObjectFavorite::slot_hideMaskWidget(int) {}
void MessageObjectFavorite::slot_showTreatMenu(QString) {}
void MessageObjectFavorite::slot_getFocus() {}
void MessageObjectFavorite::slot_refreashPage() {}
void MessageObjectFavorite::slot_showPersonInfo(QString) {}
void MessageObjectFavorite::slot_hidePersonInfo(QString) {}
void MessageObjectFavorite::slot_showVotePage() {}
void MessageObjectFavorite::slot_showVoteMenu(QString, QString, QString, QString, QString) {}
