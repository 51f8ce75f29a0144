#pragma once

#include "AgentNoticeData.h"
#include "GroupNoticeData.h"
#include "MessageAuxData.h"
#include "MessageExtraData.h"
#include "NestedBodyData.h"
#include "ServiceContentData.h"
#include "RecordMember.h"
#include "VoteMessageData.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

using MessagePictureMap = QMap<QString, QString>;

// One chat message as the main program and the plug-ins pass it around: its
// identity and kinds, the body as sent and the parts already decoded from
// it. The plug-ins read the same object by its address, so the members keep
// this order and these types; the spare ones belong to the plug-ins.
class MessageData
{
public:
    RECORD_MEMBER(QString, spareText1, SpareText1)
    // The sender's account id.
    RECORD_MEMBER(QString, fromJid, FromJid)
    // Plain text or a JSON body, as sent.
    RECORD_MEMBER(QString, content, Content)
    // What the notice boxes show; a plain text notice keeps its text here.
    // The favourites' file renderers copy it as the file's extra id.
    RECORD_MEMBER(QString, noticeText, NoticeText)
    // The conversation kind: 2 a chat, 3 a group, 41 a recall notice.
    RECORD_MEMBER(int, msgType, MsgType)
    RECORD_FLAG(spareFlag1, SpareFlag1)
    RECORD_MEMBER(QString, roomJid, RoomJid)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_FLAG(spareFlag2, SpareFlag2)
    // The favourites' display HTML with page-relative picture paths.
    RECORD_MEMBER(QString, relativeContent, RelativeContent)
    RECORD_MEMBER(QString, nickName, NickName)
    // Read by the call toast.
    RECORD_MEMBER(QString, spareText4, SpareText4)
    RECORD_FLAG(spareFlag3, SpareFlag3)
    RECORD_MEMBER(QString, messageId, MessageId)
    RECORD_FLAG(spareFlag4, SpareFlag4)

    // Voice and video; duration and rotation as decimal texts.
    RECORD_MEMBER(QString, mediaDuration, MediaDuration)
    RECORD_MEMBER(QString, mediaName, MediaName)
    RECORD_MEMBER(QString, mediaSizeText, MediaSizeText)
    RECORD_MEMBER(QString, mediaLocalPath, MediaLocalPath)
    RECORD_MEMBER(QString, mediaId, MediaId)
    RECORD_MEMBER(QString, coverId, CoverId)
    RECORD_MEMBER(QString, coverLocalPath, CoverLocalPath)
    RECORD_MEMBER(QString, coverName, CoverName)
    RECORD_MEMBER(QString, mediaRotation, MediaRotation)

    RECORD_MEMBER(int, spareNumber1, SpareNumber1)
    // How the user interface presents the message (0 text and pictures,
    // 43 unsupported, ...).
    RECORD_MEMBER(int, showKind, ShowKind)

    // Location, with six decimals.
    RECORD_MEMBER(QString, latitudeText, LatitudeText)
    RECORD_MEMBER(QString, longitudeText, LongitudeText)
    RECORD_MEMBER(QString, address, Address)
    RECORD_MEMBER(QString, mapLink, MapLink)

    // Contact card; a service card keeps its code and title in the id and
    // the name.
    RECORD_MEMBER(QString, cardHeadPath, CardHeadPath)
    RECORD_FLAG(cardBuiltInHead, CardBuiltInHead)
    RECORD_MEMBER(QString, cardEmployeeCode, CardEmployeeCode)
    RECORD_MEMBER(QString, cardUserId, CardUserId)
    RECORD_MEMBER(QString, cardName, CardName)

    RECORD_MEMBER(QString, spareText5, SpareText5)
    RECORD_MEMBER(QString, spareText6, SpareText6)

    RECORD_MEMBER(QString, fileName, FileName)
    RECORD_MEMBER(QString, fileSizeText, FileSizeText)
    RECORD_MEMBER(QString, fileExtra, FileExtra)
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(QString, cloudFileId, CloudFileId)

    RECORD_MEMBER(QString, spareText7, SpareText7)
    RECORD_MEMBER(int, spareNumber2, SpareNumber2)
    RECORD_MEMBER(MessageAuxData, auxPart, AuxPart)
    // A group message whose text mentions members.
    RECORD_FLAG(hasMention, HasMention)
    RECORD_MEMBER(int, spareNumber3, SpareNumber3)
    // The short text of lists and notices.
    RECORD_MEMBER(QString, displayText, DisplayText)
    // The favourites' sender line: its colour, and the own display name on
    // the user's own messages.
    RECORD_MEMBER(QString, titleColor, TitleColor)
    RECORD_MEMBER(QString, senderName, SenderName)
    // "0" once the favourites showed a file-received message.
    RECORD_MEMBER(QString, fileState, FileState)
    // The favourites' pictures still missing on disk: server file id to
    // local picture name.
    RECORD_MEMBER(MessagePictureMap, pictureMap, PictureMap)
    RECORD_MEMBER(QString, pictureLocalPath, PictureLocalPath)
    // A read-once message; its picture files start with "burn_".
    RECORD_FLAG(burnAfterRead, BurnAfterRead)
    // The local names of the message's pictures joined by ",".
    RECORD_MEMBER(QString, pictureIds, PictureIds)
    RECORD_MEMBER(QString, spareText11, SpareText11)
    // With messageId, what makes two messages the same message.
    RECORD_MEMBER(QString, messageKey, MessageKey)

    RECORD_MEMBER(GroupNoticeData, notice, Notice)
    RECORD_MEMBER(ServiceContentData, service, Service)
    RECORD_MEMBER(VoteMessageData, voteCard, VoteCard)
    RECORD_MEMBER(AgentNoticeData, agentNotice, AgentNotice)

    RECORD_MEMBER(int, spareNumber4, SpareNumber4)
    RECORD_MEMBER(QStringList, spareList, SpareList)
    RECORD_MEMBER(QString, spareText12, SpareText12)
    RECORD_FLAG(spareFlag5, SpareFlag5)
    RECORD_FLAG(spareFlag6, SpareFlag6)
    RECORD_MEMBER(QString, spareText13, SpareText13)
    RECORD_MEMBER(QString, spareText14, SpareText14)
    // The body's content type: 1 text, 2 font text, 3 picture, 4 rich text,
    // 12 location, 13 video, 14 voice, 21 to 23 files, 25 file received,
    // 31 contact card, 32 service card, 33 vote.
    RECORD_MEMBER(int, subType, SubType)
    RECORD_MEMBER(QString, spareText15, SpareText15)
    RECORD_FLAG(spareFlag7, SpareFlag7)
    RECORD_MEMBER(QString, spareText16, SpareText16)
    RECORD_MEMBER(QString, spareText17, SpareText17)
    RECORD_MEMBER(QString, spareText18, SpareText18)
    RECORD_MEMBER(MessageExtraData, extraPart, ExtraPart)
    RECORD_MEMBER(RoomRequestBodyData, roomRequest, RoomRequest)
    RECORD_MEMBER(ReferenceBodyData, reference, Reference)
    RECORD_MEMBER(RequestBodyData, request, Request)
    RECORD_MEMBER(QString, spareText19, SpareText19)
    RECORD_MEMBER(QString, spareText20, SpareText20)
    RECORD_MEMBER(ErrorBodyData, error, Error)
    RECORD_MEMBER(TypedRequestBodyData, typedRequest, TypedRequest)


    // A chat message (msgType 2); every other member empty, 0 or false,
    // except spareNumber3, which starts at 1.
    MessageData();

    // The name the common helpers use for the subtype.
    int getContentType() const { return subType; }

    // A one-to-one chat with a service account behind it; the notice boxes
    // open the chat with this flag.
    bool isTypedChat() const;

    // Same message key and id; nothing else counts.
    bool operator==(const MessageData &other) const;
    bool operator!=(const MessageData &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(MessageData)
