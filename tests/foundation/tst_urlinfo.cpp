/*
 * Checks CUrlInfo, whose static getters read service addresses from an allurl.ini file chosen with
 * setFilePath and fall back to built-in defaults. kRows lists every getter without an argument
 * with its key and expected default: a Role base plus a path, a whole Literal text, or nothing.
 * kTemplatedRows lists the getters that fill an id into %1, and tableHasEveryGetterOnce checks
 * both lists against CUrlInfoTable.def. initTestCase writes one file where every key has a value
 * of its own and one where every key is empty, and other tests write small files through useIni.
 * init points CUrlInfo at a path that never exists before each test, so no test inherits another's
 * file.
 */
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <iterator>

namespace {

using DomainMap = QMap<QString, QString>;

// Where the built-in defaults point: each host role with the scheme (and
// port) its defaults use.
enum Role {
    // The getter has no built-in value and returns an empty string when the file gives none.
    NoDefault,
    // The row's path field holds the whole default, not a suffix.
    Literal,
    ImCentre,
    // The same host as ImCentre, but over http.
    ImCentreHttp,
    // Host of the internal IM centre, used by a few application and vote rows.
    ImCentreInternal,
    Passport,
    PassportInternal,
    // The sign-on rows use this host, not the public passport host.
    SignOnInternal,
    VerifyCode,
    Monitor,
    CustomerPlatform,
    EnterpriseAdmin,
    // Over http, unlike most other roles.
    DownloadSiteHttp,
};

// Returns a scheme and host with no trailing slash. Row paths start with one, so plain
// concatenation gives the full address. Roles without a base give an empty string.
QString roleBase(Role role)
{
    // Every role is listed, so a new role without a case draws a compiler warning for this switch.
    switch (role) {
    case ImCentre: return QStringLiteral("https://im.example.com");
    case ImCentreHttp: return QStringLiteral("http://im.example.com");
    case ImCentreInternal: return QStringLiteral("https://im.corp.example.net");
    case Passport: return QStringLiteral("https://passport.example.com");
    case PassportInternal: return QStringLiteral("https://passport.corp.example.net");
    case SignOnInternal: return QStringLiteral("https://sso.corp.example.net");
    case VerifyCode: return QStringLiteral("https://vcode.example.com");
    case Monitor: return QStringLiteral("https://monitor.example.net");
    case CustomerPlatform: return QStringLiteral("https://csp.example.com");
    case EnterpriseAdmin: return QStringLiteral("https://eadmin.example.com");
    case DownloadSiteHttp: return QStringLiteral("http://download.example.org");
    case NoDefault:
    case Literal: break;
    }
    return QString();
}

// The defaults that are more than a host and a path, spelled out in full.
const char kEnterpriseSingleUrl[] =
    "https://passport.example.com/ids/login?service=http%3A%2F%2Feadmin.example.com%2Feadmin-web"
    "%2Fauth%3FtargetUrl%3Dhttp%253A%252F%252Feadmin.example.com%252Feadmin-web%252Flogin%252F"
    "login.do&loginTheme=eadmin-web";
// Like the single-page address above, the service value is encoded once and the targetUrl inside
// it twice. %253A decodes to %3A at the outer layer and to a colon at the inner one. Here the
// inner addresses are https.
const char kEnterpriseOrganizationUrl[] =
    "https://passport.example.com/ids/login?service=https%3A%2F%2Feadmin.example.com%2Feadmin-web"
    "%2Fauth%3FtargetUrl%3Dhttps%253A%252F%252Feadmin.example.com%252Feadmin-web%252Fvcard%252F"
    "getOrgMgmt.do&loginTheme=eadmin-web";
// redirect_uri is encoded once and the state address inside it twice; nestedDefaultsDecode takes
// both layers apart.
const char kSopLoginUrl[] =
    "https://member.passport.example.com/ids/oauth20/authorize?client_id=ds_18&response_type=code"
    "&redirect_uri=https%3A%2F%2Fpassport.example.com%2Fids%2Flogin%3Foauth_provider%3DSopProvider"
    "%26state%3Dhttps%253A%252F%252Fpassport.example.com%252Fids%252Fbind%252FloginSuccess%253F"
    "rememberMe%253Dtrue%2526sourceType%253Dpc";
// An https address with an explicit port 80 and signed query items; the getter must return it
// exactly as written here.
const char kImportTemplateUrl[] =
    "https://storage.example.org:80/plimsa/imsrvVrell/"
    "Tz4Wq9PmRk2LxV7nBd3HsF8jYc5GtN1eQa6KwM0ZuE4rXb9DvJ2pSh7CgL3fAy8O.txt"
    "?VRELLAccessKeyId=K7QL8OPAL06273KP&Expires=1492068693&Signature=Hq8ZtYbkW2mXe4RnJd7sPaLcv9o%3D"
    "&tolkAccessKeyId=0";
// A full address kept as a Literal, although it sits on the ImCentre host.
const char kHomeTimelineUrl[] = "https://im.example.com/center/status/homeTimeline.do";
// Returned as is by getClientId when the file gives no value.
const char kClientId[] = "ds_18";
// A comma-joined list returned whole as a Literal default; the getter does not split it.
const char kPluginMacDylibs[] =
    "libKesto.1.0.0.dylib,libKestoview.1.0.0.dylib,libOskat.1.0.0.dylib,libVannor.1.0.0.dylib,"
    "libVannorview.1.0.0.dylib,libPellit.1.0.0.dylib,libPellitview.1.0.0.dylib,libDrumaview.1.0.0.dylib";
// The list getPluginDlls returns when the file has no dlls key at all.
const char kPluginDlls[] =
    "Kesto.dll,Kestoview.dll,Oskat.dll,Vannor.dll,Vannorview.dll,Pellit.dll,Pellitview.dll,"
    "Drumaview.dll,Mostrak.dll";
// Host of the single built-in SIP entry, filed under the catch-all code 000000.
const char kSipHost[] = "sip.example.com";

// One expectation per getter without an argument. The getter is a pointer to a static member
// function, so rows call it with no object.
struct UrlRowData
{
    // The key as the table writes it, with a leading slash; plainKey strips slashes for every
    // comparison.
    const char *key;
    QString (*getter)();
    // Decides how expectedDefault builds the value the getter must return without a usable file
    // value.
    Role role;
    // For base roles, a suffix starting with '/'; null for NoDefault rows.
    const char *path; // the whole default for Literal rows
};

// Every getter without an argument: key as the file spells it, and default.
const UrlRowData kRows[] = {
    // Contacts, labels, roster, organisation search, group chats, session groups, notices
    { "/vcard/loadurl", &CUrlInfo::getVcardLoadUrl, NoDefault, nullptr },
    { "/vcard/updateurl", &CUrlInfo::getVcardUpdateUrl, NoDefault, nullptr },
    { "/vcard/emailurl", &CUrlInfo::getEmailUrl, ImCentre, "/center/user/getEmails.do" },
    { "/vcard/getPersonalSettingsUrl", &CUrlInfo::getPersonalSettingsUrl, ImCentre, "/center/user/getPersonalSettings.do" },
    { "/vcard/setPersonalSettingsUrl", &CUrlInfo::getSetPersonalSettingsUrl, ImCentre, "/center/user/setPersonalSettings.do" },
    { "/vcard/recordUserLoginInfoUrl", &CUrlInfo::getRecordUserLoginInfoUrl, ImCentre, "/center/user/recordUserLoginInfo.do" },
    { "/tags/loadurl", &CUrlInfo::getTagsLoadUrl, NoDefault, nullptr },
    { "/tags/updateurl", &CUrlInfo::getTagsUpdateUrl, NoDefault, nullptr },
    { "/tags/deleteurl", &CUrlInfo::getTagsDeleteUrl, NoDefault, nullptr },
    { "/tags/confirmurl", &CUrlInfo::getTagsConfirmUrl, NoDefault, nullptr },
    { "/roster/contactgroupurl", &CUrlInfo::getContactGroupUrl, NoDefault, nullptr },
    { "/roster/contactsurl", &CUrlInfo::getContactsUrl, NoDefault, nullptr },
    { "/roster/creategroupurl", &CUrlInfo::getCreateGroupUrl, NoDefault, nullptr },
    { "/roster/createcontactsurl", &CUrlInfo::getCreateContactsUrl, NoDefault, nullptr },
    { "/roster/movecontactsurl", &CUrlInfo::getMoveContactsUrl, NoDefault, nullptr },
    { "/roster/modifydescurl", &CUrlInfo::getModifyDescUrl, NoDefault, nullptr },
    { "/roster/friendsrecommendurl", &CUrlInfo::getFriendsRecommendUrl, NoDefault, nullptr },
    { "/roster/batchAddFriendUrl", &CUrlInfo::getBatchAddFriendUrl, ImCentre, "/center/roster//batchCreateRosterItem.do" },
    { "/roster/searchOutsideFriendUrl", &CUrlInfo::getSearchOutsideFriendUrl, ImCentre, "/center/friend/search.do" },
    { "/roster/addOutsideFriendUrl", &CUrlInfo::getAddOutsideFriendUrl, ImCentre, "/center/friend/addFriendRequest.do" },
    { "/roster/deleteOutsideFriendUrl", &CUrlInfo::getDeleteOutsideFriendUrl, ImCentre, "/center/friend/removeFriend.do" },
    { "/roster/getOutsideFriendListUrl", &CUrlInfo::getOutsideFriendListUrl, ImCentre, "/center/friend/getFriendList.do" },
    { "/roster/confirmOutsideFriendUrl", &CUrlInfo::getConfirmOutsideFriendUrl, ImCentre, "/center/friend/confirmAddFriend.do" },
    { "/roster/getRequestStatusUrl", &CUrlInfo::getRequestStatusUrl, ImCentre, "/center/friend/getRequestStatus.do" },
    { "/roster/createFriendGroupUrl", &CUrlInfo::getCreateFriendGroupUrl, ImCentre, "/center/friend/createFriendGroup.do" },
    { "/roster/renameFriendGroupUrl", &CUrlInfo::getRenameFriendGroupUrl, ImCentre, "/center/friend/renameFriendGroup.do" },
    { "/roster/removeFriendGroupUrl", &CUrlInfo::getRemoveFriendGroupUrl, ImCentre, "/center/friend/removeFriendGroup.do" },
    { "/roster/moveFriendItemUrl", &CUrlInfo::getMoveFriendItemUrl, ImCentre, "/center/friend/moveFriendItem.do" },
    { "/searchfriend/theurl", &CUrlInfo::getSearchFriendUrl, NoDefault, nullptr },
    { "/searchOrg/searchorgurl", &CUrlInfo::getSearchOrgUrl, NoDefault, nullptr },
    { "/searchOrg/locateorgurl", &CUrlInfo::getLocateOrgUrl, NoDefault, nullptr },
    { "/searchOrg/fuzzysearchorgurl", &CUrlInfo::getFuzzySearchOrgUrl, NoDefault, nullptr },
    { "/searchOrg/batchGetFriendsPresenceUrl", &CUrlInfo::getBatchGetFriendsPresenceUrl, ImCentre, "/center/user/batchGetPresences.do" },
    { "/innerquery/theurl", &CUrlInfo::getInnerQueryUrl, NoDefault, nullptr },
    { "/mucInfo/getRoomQrCode", &CUrlInfo::getRoomQrCodeUrl, ImCentre, "/center/qr/getRoomQrCode.do" },
    { "/mucInfo/roomQuitRecords", &CUrlInfo::getRoomQuitRecordsUrl, ImCentre, "/center/room/quitRecords.do" },
    { "/sessionGroup/createSessionGroupUrl", &CUrlInfo::getCreateSessionGroupUrl, ImCentre, "/center/sessionGroup/create.do" },
    { "/sessionGroup/deleteSessionGroupUrl", &CUrlInfo::getDeleteSessionGroupUrl, ImCentre, "/center/sessionGroup/delete.do" },
    { "/sessionGroup/modifySessionGroupUrl", &CUrlInfo::getModifySessionGroupUrl, ImCentre, "/center/sessionGroup/update.do" },
    { "/sessionGroup/addSessionToGroupUrl", &CUrlInfo::getAddSessionToGroupUrl, ImCentre, "/center/sessionGroup/addSession.do" },
    { "/sessionGroup/deleteSessionFromGroupUrl", &CUrlInfo::getDeleteSessionFromGroupUrl, ImCentre, "/center/sessionGroup/deleteSession.do" },
    { "/sessionGroup/moveSessionBetweenGroupsUrl", &CUrlInfo::getMoveSessionBetweenGroupsUrl, ImCentre, "/center/sessionGroup/transferSession.do" },
    { "/sessionGroup/batchUpdateSessionUrl", &CUrlInfo::getBatchUpdateSessionUrl, ImCentre, "/center/sessionGroup/batchUpdateSession.do" },
    { "/Notice/announceNotice", &CUrlInfo::getAnnounceNoticeUrl, NoDefault, nullptr },
    { "/Notice/editNotice", &CUrlInfo::getEditNoticeUrl, NoDefault, nullptr },
    { "/Notice/getNotices", &CUrlInfo::getNoticesUrl, NoDefault, nullptr },
    { "/Notice/deleteNotice", &CUrlInfo::getDeleteNoticeUrl, NoDefault, nullptr },
    // Chat files, object-storage callbacks, cloud disk, shared files, import template
    { "/ImFile/uploadFileUrl", &CUrlInfo::getUploadFileUrl, ImCentre, "/center/im/uploadFile.do" },
    { "/ImFile/downloadPointUrl", &CUrlInfo::getDownloadPointUrl, NoDefault, nullptr },
    { "/ImFile/queryObjectIdUrl", &CUrlInfo::getQueryObjectIdUrl, ImCentre, "/center/im/getObjectId.do" },
    { "/ImFile/transmitFileUrl", &CUrlInfo::getTransmitFileUrl, ImCentre, "/center/im/fileForward.do" },
    { "/ImFile/uploadMultiFileUrl", &CUrlInfo::getImFileUploadMultiFileUrl, ImCentre, "/center/im/uploadMultipart.do" },
    { "/ImFile/completeUploadMultiFileUrl", &CUrlInfo::getImFileCompleteUploadMultiFileUrl, ImCentre, "/center/im/uploadMultipartComplete.do" },
    { "/ImFile/abortUploadMultiFileUrl", &CUrlInfo::getImFileAbortUploadMultiFileUrl, ImCentre, "/center/im/uploadMultipartAbort.do" },
    { "/ImFile/updateUploadMultiFileAuthUrl", &CUrlInfo::getImFileUpdateUploadMultiFileAuthUrl, ImCentre, "/center/im/updateUploadMultipartAuth.do" },
    { "/vrell/vrellCallbackUrl", &CUrlInfo::getVrellCallbackUrl, ImCentre, "/center/im/vrellCallback.do" },
    { "/CloudVrell/cloudVrellCallback", &CUrlInfo::getCloudVrellCallbackUrl, ImCentre, "/center/cloud/reportVrellCallback.do" },
    { "/Cloud/uploadpointurl", &CUrlInfo::getUploadPointUrl, NoDefault, nullptr },
    { "/Cloud/saveofflinefiletopan", &CUrlInfo::getSaveOfflineFileToPanUrl, ImCentre, "/center/cloud/dumpOfflineFile.do" },
    { "/Cloud/savecloudfiletopan", &CUrlInfo::getSaveCloudFileToPanUrl, ImCentre, "/center/cloud/dumpPanFile.do" },
    { "/Cloud/downcloudfile", &CUrlInfo::getDownCloudFileUrl, ImCentre, "/center/cloud/getDownloadUrl.do" },
    { "/Cloud/queryclouduser", &CUrlInfo::getQueryCloudUserUrl, ImCentre, "/center/cloud/getPanUser.do" },
    { "/QueryCloudFile/queryUrl", &CUrlInfo::getQueryCloudFileUrl, ImCentre, "/center/cloud/getFileList.do" },
    { "/CategroyQuery/queryUrl", &CUrlInfo::getCategoryQueryUrl, ImCentre, "/center/cloud/getFileListByType.do" },
    { "/SearchCloudFile/searchUrl", &CUrlInfo::getSearchCloudFileUrl, ImCentre, "/center/cloud/search.do" },
    { "/RecoverFile/Url", &CUrlInfo::getRecoverFileUrl, ImCentre, "/center/im/recall.do" },
    { "/SearchFileRecoverStatus/Url", &CUrlInfo::getSearchFileRecoverStatusUrl, NoDefault, nullptr },
    { "/bindCloud/bindUrl", &CUrlInfo::getBindCloudUrl, NoDefault, nullptr },
    { "/bindCloud/relieveBindUrl", &CUrlInfo::getRelieveBindUrl, NoDefault, nullptr },
    { "/bindCloud/panAccountUrl", &CUrlInfo::getPanAccountUrl, NoDefault, nullptr },
    { "/CloudFile/queryCloudFile", &CUrlInfo::getCloudFileQueryCloudFileUrl, ImCentre, "/center/cloud/getFileList.do" },
    { "/CloudFile/queryCategroy", &CUrlInfo::getCloudFileQueryCategoryUrl, ImCentre, "/center/cloud/getFileListByType.do" },
    { "/CloudFile/searchUrl", &CUrlInfo::getCloudFileSearchUrl, ImCentre, "/center/cloud/search.do" },
    { "/CloudFile/renameFile", &CUrlInfo::getCloudFileRenameFileUrl, NoDefault, nullptr },
    { "/CloudFile/renameFolder", &CUrlInfo::getCloudFileRenameFolderUrl, NoDefault, nullptr },
    { "/CloudFile/creatFolder", &CUrlInfo::getCloudFileCreateFolderUrl, NoDefault, nullptr },
    { "/CloudFile/deleteurl", &CUrlInfo::getCloudFileDeleteUrl, NoDefault, nullptr },
    { "/CloudFile/querysizeurl", &CUrlInfo::getCloudFileQuerySizeUrl, NoDefault, nullptr },
    { "/CloudFile/uploadurl", &CUrlInfo::getCloudFileUploadUrl, NoDefault, nullptr },
    { "/CloudFile/downloadurl", &CUrlInfo::getCloudFileDownloadUrl, NoDefault, nullptr },
    { "/CloudFile/queryrecycle", &CUrlInfo::getCloudFileQueryRecycleUrl, NoDefault, nullptr },
    { "/CloudFile/deleterecycle", &CUrlInfo::getCloudFileDeleteRecycleUrl, NoDefault, nullptr },
    { "/CloudFile/restorerecycle", &CUrlInfo::getCloudFileRestoreRecycleUrl, NoDefault, nullptr },
    { "/CloudFile/clearrecycle", &CUrlInfo::getCloudFileClearRecycleUrl, NoDefault, nullptr },
    { "/CloudFile/uploadMultiFileUrl", &CUrlInfo::getCloudFileUploadMultiFileUrl, ImCentre, "/center/cloud/uploadMultipart.do" },
    { "/CloudFile/completeUploadMultiFileUrl", &CUrlInfo::getCloudFileCompleteUploadMultiFileUrl, ImCentre, "/center/cloud/uploadMultipartComplete.do" },
    { "/CloudFile/abortUploadMultiFileUrl", &CUrlInfo::getCloudFileAbortUploadMultiFileUrl, ImCentre, "/center/cloud/uploadMultipartAbort.do" },
    { "/CloudFile/updateUploadMultiFileAuthUrl", &CUrlInfo::getCloudFileUpdateUploadMultiFileAuthUrl, ImCentre, "/center/cloud/updateUploadMultipartAuth.do" },
    { "/sharefiledown/theurl", &CUrlInfo::getShareFileDownUrl, ImCentre, "/center/groupshare/getFileList.do" },
    { "/sharefileup/theurl", &CUrlInfo::getShareFileUpUrl, ImCentre, "/center/groupshare/share.do" },
    { "/sharefiledele/theurl", &CUrlInfo::getShareFileDeleteUrl, ImCentre, "/center/groupshare/deleteFile.do" },
    { "/ImportTemp/importTemplateUrl", &CUrlInfo::getImportTemplateUrl, Literal, kImportTemplateUrl },
    // Feed and server-side message history
    { "/dynamic/publishdynamic", &CUrlInfo::getPublishDynamicUrl, ImCentre, "/center/status/update.do" },
    { "/dynamic/deletedynamic", &CUrlInfo::getDeleteDynamicUrl, ImCentre, "/center/status/destroy.do" },
    { "/dynamic/getdynamic", &CUrlInfo::getDynamicUrl, ImCentre, "/center/status/userTimeline.do" },
    { "/dynamic/gettopicdynamic", &CUrlInfo::getTopicDynamicUrl, ImCentre, "/center/status/getStatusByTopic.do" },
    { "/dynamic/gettopiclist", &CUrlInfo::getTopicListUrl, NoDefault, nullptr },
    { "/dynamic/updatecommentcount", &CUrlInfo::getUpdateCommentCountUrl, ImCentre, "/center/status/latestBatch.do" },
    { "/dynamic/commentdynamic", &CUrlInfo::getCommentDynamicUrl, ImCentre, "/center/status/addComment.do" },
    { "/dynamic/deletecomment", &CUrlInfo::getDeleteCommentUrl, ImCentre, "/center/status/removeComment.do" },
    { "/dynamic/praisedynamic", &CUrlInfo::getPraiseDynamicUrl, ImCentre, "/center/status/addPraise.do" },
    { "/dynamic/cancelpraise", &CUrlInfo::getCancelPraiseUrl, ImCentre, "/center/status/cancelPraise.do" },
    { "/dynamic/getnoticecount", &CUrlInfo::getNoticeCountUrl, ImCentre, "/center/notice/getCount.do" },
    { "/dynamic/clearnotice", &CUrlInfo::getClearNoticeUrl, NoDefault, nullptr },
    { "/dynamic/getnoticecontent", &CUrlInfo::getNoticeContentUrl, ImCentre, "/center/notice/getList.do" },
    { "/dynamic/getcommentcontent", &CUrlInfo::getCommentContentUrl, ImCentre, "/center/status/getComments.do" },
    { "/dynamic/getclasslist", &CUrlInfo::getClassListUrl, ImCentre, "/center/topicClassify/classifyList.do" },
    { "/dynamic/gettopiclistbyid", &CUrlInfo::getTopicListByIdUrl, ImCentre, "/center/topic/listByClassify.do" },
    { "/dynamic/searchtopic", &CUrlInfo::getSearchTopicUrl, ImCentre, "/center/topic/searchTopic.do" },
    { "/dynamic/latesttopic", &CUrlInfo::getLatestTopicUrl, ImCentre, "/center/topic/partakeTopicList.do" },
    { "/dynamic/showbyid", &CUrlInfo::getShowByIdUrl, NoDefault, nullptr },
    { "/dynamic/homeTimeline", &CUrlInfo::getHomeTimelineUrl, Literal, kHomeTimelineUrl },
    { "/dynamic/getSquareList", &CUrlInfo::getSquareListUrl, ImCentre, "/center/status/getSquareStatus.do" },
    { "/dynamic/getHotTopics", &CUrlInfo::getHotTopicsUrl, ImCentre, "/center/topic/getHotTopics.do" },
    { "/dynamic/getHotStatus", &CUrlInfo::getHotStatusUrl, ImCentre, "/center/status/getHotStatus.do" },
    { "/dynamic/getLatestStatusId", &CUrlInfo::getLatestStatusIdUrl, ImCentre, "/center/status/getSquareLatestStatusId.do" },
    { "/dynamic/getForumEssenseStatus", &CUrlInfo::getForumEssenceStatusUrl, ImCentre, "/center/status/getEssenseStatus.do" },
    { "/dynamic/setForumTop", &CUrlInfo::getSetForumTopUrl, ImCentre, "/center/status/top.do" },
    { "/dynamic/setForumEssense", &CUrlInfo::getSetForumEssenceUrl, ImCentre, "/center/status/doEssense.do" },
    { "/dynamic/addForumBlackList", &CUrlInfo::getAddForumBlackListUrl, ImCentre, "/center/status/addBlackList.do" },
    { "/dynamic/queryForumAdmin", &CUrlInfo::getQueryForumAdminUrl, ImCentre, "/center/topic/queryAdmin.do" },
    { "/historymsg/servermsg", &CUrlInfo::getServerMsgUrl, ImCentre, "/center/message/searchById.do" },
    { "/historymsg/deleteMsgBySequence", &CUrlInfo::getDeleteMsgBySequenceUrl, ImCentre, "/center/message/delete.do" },
    { "/historymsg/deleteMsgByTime", &CUrlInfo::getDeleteMsgByTimeUrl, ImCentre, "/center/message/deleteByTime.do" },
    { "/historymsg/deleteMsgBySeqList", &CUrlInfo::getDeleteMsgBySeqListUrl, ImCentre, "/center/message/deleteBySeqList.do" },
    { "/historymsg/getMessageSendStatusUrl", &CUrlInfo::getMessageSendStatusUrl, ImCentre, "/center/message/checkStatus.do" },
    { "/historymsg/getMsgListStatusUrl", &CUrlInfo::getMsgListStatusUrl, ImCentre, "/center/message/checkMessageStatusList.do" },
    // Applications, service accounts, feature switches, open platform, SOP, statistics
    { "/ApplicationCenter/list", &CUrlInfo::getApplicationCenterListUrl, ImCentre, "/center/iapp/listApps.do" },
    { "/ApplicationCenter/sub", &CUrlInfo::getApplicationCenterSubUrl, ImCentre, "/center/iapp/subApp.do" },
    { "/ApplicationCenter/unsub", &CUrlInfo::getApplicationCenterUnsubUrl, ImCentre, "/center/iapp/unsubApp.do" },
    { "/ApplicationCenter/getinfo", &CUrlInfo::getApplicationCenterInfoUrl, ImCentreInternal, "/center/iapp/getAppInfo.do" },
    { "/ApplicationCenter/myApplicationUrl", &CUrlInfo::getMyApplicationUrl, ImCentre, "/center/iapp/myAppsByPC.do" },
    { "/ApplicationCenter/search", &CUrlInfo::getApplicationCenterSearchUrl, ImCentre, "/center/workbench/searchAppsByName.do" },
    { "/ApplicationCenter/listAppsInCenter", &CUrlInfo::getListAppsInCenterUrl, ImCentre, "/center/workbench/listAppsInCenter.do" },
    { "/ApplicationCenter/add", &CUrlInfo::getApplicationCenterAddUrl, ImCentre, "/center/workbench/addApp.do" },
    { "/ApplicationCenter/getinfonew", &CUrlInfo::getApplicationCenterInfoNewUrl, ImCentreInternal, "/center/workbench/getAppInfo.do" },
    { "/ApplicationCenter/remove", &CUrlInfo::getApplicationCenterRemoveUrl, ImCentre, "/center/workbench/removeApp.do" },
    { "/ApplicationCenter/listGroup", &CUrlInfo::getApplicationCenterListGroupUrl, ImCentre, "/center/workbench/listGroupInfo.do" },
    { "/ApplicationCenter/myApplicationNewUrl", &CUrlInfo::getMyApplicationNewUrl, ImCentre, "/center/workbench/myAppsByGroup.do" },
    { "/ApplicationCenter/listGroupTree", &CUrlInfo::getApplicationCenterListGroupTreeUrl, ImCentre, "/center/workbench/listGroupTree.do" },
    { "/ApplicationCenter/checkStatus", &CUrlInfo::getApplicationCenterCheckStatusUrl, ImCentre, "/center/workbench/checkWorkBenchStatus.do" },
    { "/servicenum/getServiceNumInfoUrl", &CUrlInfo::getServiceNumInfoUrl, ImCentre, "/center/isrv/getIsrvInfo.do" },
    { "/servicenum/getServiceNumInfoListUrl", &CUrlInfo::getServiceNumInfoListUrl, ImCentre, "/center/isrv/getIsrvByCodes.do" },
    { "/servicenum/searchServiceNumUrl", &CUrlInfo::getSearchServiceNumUrl, ImCentre, "/center/isrv/listIsrv.do" },
    { "/servicenum/subServiceNumUrl", &CUrlInfo::getSubServiceNumUrl, ImCentre, "/center/iapp/subApp.do" },
    { "/servicenum/cancelServiceNumUrl", &CUrlInfo::getCancelServiceNumUrl, ImCentre, "/center/iapp/unsubApp.do" },
    { "/servicenum/myServiceNumUrl", &CUrlInfo::getMyServiceNumUrl, ImCentre, "/center/isrv/myIsrv.do" },
    { "/servicenum/getServiceNoRecordUrl", &CUrlInfo::getServiceNoRecordUrl, ImCentre, "/center/isrvHis/pcMsg.do" },
    { "/servicenum/queryApplyStatus", &CUrlInfo::getServiceNumQueryApplyStatusUrl, ImCentre, "/center/isrv/applymsg/queryApplyStatus.do" },
    { "/servicenum/comfirmApply", &CUrlInfo::getServiceNumConfirmApplyUrl, ImCentre, "/center/isrv/applymsg/confirmApply.do" },
    { "/publicaccount/searchsubedurl", &CUrlInfo::getSearchSubedUrl, NoDefault, nullptr },
    { "/publicaccount/searchpubaccurl", &CUrlInfo::getSearchPubAccUrl, NoDefault, nullptr },
    { "/publicaccount/getpubaccdetailurl", &CUrlInfo::getPubAccDetailUrl, NoDefault, nullptr },
    { "/publicaccount/getpubmsgurl", &CUrlInfo::getPubMsgUrl, NoDefault, nullptr },
    { "/publicaccount/getpubmsgdetailurl", &CUrlInfo::getPubMsgDetailUrl, NoDefault, nullptr },
    { "/publicaccount/getpubmsgsummaryurl", &CUrlInfo::getPubMsgSummaryUrl, NoDefault, nullptr },
    { "/featurelist/theurl", &CUrlInfo::getFeatureListUrl, ImCentre, "/center/cauth/listCAuth.do" },
    { "/openPlatform/authApplyStatusUrl", &CUrlInfo::getAuthApplyStatusUrl, ImCentre, "/center/sysmsg/querySysMsgStatus.do" },
    { "/openPlatform/confirmAuthApplyUrl", &CUrlInfo::getConfirmAuthApplyUrl, ImCentre, "/center/sysmsg/comfirmApply.do" },
    { "/sop/getSopUser", &CUrlInfo::getSopUserUrl, ImCentreHttp, "/center/sop/getSopUser.do" },
    { "/sop/unBindSopUser", &CUrlInfo::getUnBindSopUserUrl, ImCentreHttp, "/center/sop/unbindSopUser.do" },
    { "/sop/getCompanyInfo", &CUrlInfo::getSopCompanyInfoUrl, ImCentreHttp, "/center/sop/getCompanyInfo.do" },
    { "/sop/login", &CUrlInfo::getSopLoginUrl, Literal, kSopLoginUrl },
    { "/sop/searchCompany", &CUrlInfo::getSopSearchCompanyUrl, ImCentreHttp, "/center/sop/searchCompany.do" },
    { "/dataCollect/submitIappStatLoggerUrl", &CUrlInfo::getSubmitIappStatLoggerUrl, ImCentre, "/center/iapp/submitIappStatLogger.do" },
    // Sign-on, account, enterprise back end, client settings, upgrade, log and monitor collectors
    { "/Passport/loginurl", &CUrlInfo::getLoginUrl, SignOnInternal, "/ids/login" },
    { "/Passport/passportauthorize", &CUrlInfo::getPassportAuthorizeUrl, SignOnInternal, "/ids/oauth20/authorize" },
    { "/Passport/internalpassporturl", &CUrlInfo::getInternalPassportUrl, Passport, "/ids/login" },
    { "/Passport/client_id", &CUrlInfo::getClientId, Literal, kClientId },
    { "/Passport/imauthurl", &CUrlInfo::getImAuthUrl, ImCentreHttp, "/center/auth" },
    { "/Passport/impassportloginurl", &CUrlInfo::getImPassportLoginUrl, ImCentre, "/center/handshake.do" },
    { "/Passport/needverifycodeurl", &CUrlInfo::getNeedVerifyCodeUrl, SignOnInternal, "/ids/needVerifyCode" },
    { "/Passport/verifycodeurl", &CUrlInfo::getVerifyCodeUrl, VerifyCode, "/vcs/imageCode.htm" },
    { "/Passport/passportkeeperurl", &CUrlInfo::getPassportKeeperUrl, ImCentre, "/center/version.do" },
    { "/Passport/forgetpwdurl", &CUrlInfo::getForgetPwdUrl, Passport, "/ids/toResetPwd" },
    { "/Passport/modifypwdurl", &CUrlInfo::getPassportModifyPwdUrl, Passport, "/ids/toEditPwd" },
    { "/Passport/modifyurl", &CUrlInfo::getPassportModifyUrl, Passport, "/ids/login" },
    { "/Passport/superticketurl", &CUrlInfo::getSuperTicketUrl, Passport, "/ids/superTicket" },
    { "/Passport/resendsms", &CUrlInfo::getResendSmsUrl, PassportInternal, "/ids/sendSmsVerifyCode" },
    { "/Passport/sendmobile", &CUrlInfo::getSendMobileUrl, Passport, "/ids/sendMobileVerifyCode" },
    { "/Passport/checkmobileregister", &CUrlInfo::getCheckMobileRegisterUrl, Passport, "/ids/checkMobileRegister" },
    { "/Passport/personalregister", &CUrlInfo::getPersonalRegisterUrl, Passport, "/ids/personalAccountRegister" },
    { "/Passport/companyregister", &CUrlInfo::getCompanyRegisterUrl, ImCentre, "/center/company/companyRegister.do" },
    { "/Passport/scanloginurl", &CUrlInfo::getScanLoginUrl, Passport, "/ids/qrLoginUuidGenerate" },
    { "/Passport/scanloginstateurl", &CUrlInfo::getScanLoginStateUrl, Passport, "/ids/qrLoginStateProbe" },
    { "/Passport/checkpassword", &CUrlInfo::getCheckPasswordUrl, ImCentre, "/center/mobile/verifyPassword.do" },
    { "/Passport/modifyphonenumer", &CUrlInfo::getModifyPhoneNumberUrl, ImCentre, "/center/mobile/changeNumber.do" },
    { "/Passport/createtask", &CUrlInfo::getCreateTaskUrl, ImCentre, "/center/task/create.do" },
    { "/Passport/updateRecognition", &CUrlInfo::getUpdateRecognitionUrl, PassportInternal, "/ids/frpm/updateRecognition" },
    { "/TwoStageLogin/theurl", &CUrlInfo::getTwoStageLoginUrl, NoDefault, nullptr },
    { "/modifypwd/theurl", &CUrlInfo::getModifyPwdUrl, NoDefault, nullptr },
    { "/enterprise/enterpriseBackgroundUrl", &CUrlInfo::getEnterpriseBackgroundUrl, EnterpriseAdmin, "/eadmin-web" },
    { "/enterprise/enterpriseBackgroundSingleUrl", &CUrlInfo::getEnterpriseBackgroundSingleUrl, Literal, kEnterpriseSingleUrl },
    { "/enterprise/enterpriseBackgroundOrganizationUrl", &CUrlInfo::getEnterpriseBackgroundOrganizationUrl, Literal, kEnterpriseOrganizationUrl },
    { "/ClientSetting/settingUrl", &CUrlInfo::getClientSettingUrl, ImCentre, "/center/clientsettings/getClientSettings.do" },
    { "/ClientSetting/setMucMessageConfigUrl", &CUrlInfo::getSetMucMessageConfigUrl, ImCentre, "/center/session/setSetting.do" },
    { "/upgrade/theurl", &CUrlInfo::getUpgradeUrl, ImCentre, "/center/clientVersion/check.do" },
    { "/upgrade/ip", &CUrlInfo::getUpgradeIp, NoDefault, nullptr },
    { "/logupload/theurl", &CUrlInfo::getLogUploadUrl, ImCentre, "/center/log/addLog.do" },
    { "/logupload/monitorSmapling", &CUrlInfo::getMonitorSamplingUrl, Monitor, "/httpSampling.gif" },
    { "/logupload/monitorPerf", &CUrlInfo::getMonitorPerfUrl, Monitor, "/perfSDK.gif" },
    { "/logupload/monitorCrash", &CUrlInfo::getMonitorCrashUrl, Monitor, "/crashSDK.gif" },
    { "/logupload/motitorCustom", &CUrlInfo::getMonitorCustomUrl, Monitor, "/customSDK.gif" },
    { "/questionreport/theurl", &CUrlInfo::getQuestionReportUrl, ImCentre, "/center/im/suggest.do" },
    { "/grayscale/officialDownloadUrl", &CUrlInfo::getOfficialDownloadUrl, DownloadSiteHttp, "/plimsadownload.html" },
    // Virtual teams, video conferences and live rooms, customer-service agents
    { "/virtualTeam/getMyVirtualTeamUrl", &CUrlInfo::getMyVirtualTeamUrl, ImCentre, "/center/vt/getAllVirtualTeam.do" },
    { "/virtualTeam/searchVirtualTeamMemberUrl", &CUrlInfo::getSearchVirtualTeamMemberUrl, ImCentre, "/center/vt/searchMember.do" },
    { "/virtualTeam/getCreatVirtualTeamUrl", &CUrlInfo::getCreateVirtualTeamUrl, ImCentre, "/center/vt/createVirtualTeam.do" },
    { "/virtualTeam/inviteVirtualTeamUrl", &CUrlInfo::getInviteVirtualTeamUrl, ImCentre, "/center/vt/inviteVirtualTeam.do" },
    { "/virtualTeam/auditingVirtualTeamUrl", &CUrlInfo::getAuditingVirtualTeamUrl, ImCentre, "/center/vt/auditVirtualTeam.do" },
    { "/virtualTeam/getVirtualTeamCreatDetailUrl", &CUrlInfo::getVirtualTeamCreateDetailUrl, ImCentre, "/center/vt/auditVirtualTeamDetail.do" },
    { "/virtualTeam/getVirtualTeamJoinDetailUrl", &CUrlInfo::getVirtualTeamJoinDetailUrl, ImCentre, "/center/vt/joinVirtualTeamStatus.do" },
    { "/virtualTeam/responseJoinVirtualTeamRequestUrl", &CUrlInfo::getResponseJoinVirtualTeamRequestUrl, ImCentre, "/center/vt/confirmJoinVirtualTeam.do" },
    { "/virtualTeam/getVirtualTeamStructureUrl", &CUrlInfo::getVirtualTeamStructureUrl, ImCentre, "/center/vt/getVirtualTeamGroup.do" },
    { "/virtualTeam/deleteVirtualTeamMemberUrl", &CUrlInfo::getDeleteVirtualTeamMemberUrl, ImCentre, "/center/vt/deleteVirtualTeamMember.do" },
    { "/virtualTeam/modifyVirtualTeamNameUrl", &CUrlInfo::getModifyVirtualTeamNameUrl, ImCentre, "/center/vt/modifyVirtualTeamInfo.do" },
    { "/virtualTeam/modifyVirtualTeamPersonalInfoUrl", &CUrlInfo::getModifyVirtualTeamPersonalInfoUrl, ImCentre, "/center/vt/modifyVirtualTeamMemberInfo.do" },
    { "/virtualTeam/dissolveVirtualTeamUrl", &CUrlInfo::getDissolveVirtualTeamUrl, ImCentre, "/center/vt/dissolveVirtualTeam.do" },
    { "/virtualTeam/quitVirtualTeamUrl", &CUrlInfo::getQuitVirtualTeamUrl, ImCentre, "/center/vt/quitVirtualTeam.do" },
    { "/virtualTeam/addVirtualTeamMembersUrl", &CUrlInfo::getAddVirtualTeamMembersUrl, ImCentre, "/center/vt/batchAddVirtualTeamMember.do" },
    { "/virtualTeam/grantVirtualTeamAuthorityUrl", &CUrlInfo::getGrantVirtualTeamAuthorityUrl, ImCentre, "/center/vt/grantVirtualTeamAuthority.do" },
    { "/virtualTeam/fuzzySearchVirtualTeamMemberUrl", &CUrlInfo::getFuzzySearchVirtualTeamMemberUrl, ImCentre, "/center/vt/fuzzySearchVirtualTeamMember.do" },
    { "/virtualTeam/modifyVirtualTeamGroupUrl", &CUrlInfo::getModifyVirtualTeamGroupUrl, ImCentre, "/center/vt/modifyVirtualTeamGroup.do" },
    { "/virtualTeam/addVirtualTeamGroupUrl", &CUrlInfo::getAddVirtualTeamGroupUrl, ImCentre, "/center/vt/addVirtualTeamGroup.do" },
    { "/virtualTeam/deleteVirtualTeamGroupUrl", &CUrlInfo::getDeleteVirtualTeamGroupUrl, ImCentre, "/center/vt/deleteVirtualTeamGroup.do" },
    { "/virtualTeam/transferVirtualTeamMemberUrl", &CUrlInfo::getTransferVirtualTeamMemberUrl, ImCentre, "/center/vt/transferVirtualTeamMember.do" },
    { "/virtualTeam/getVirtualTeamMembersUrl", &CUrlInfo::getVirtualTeamMembersUrl, ImCentre, "/center/vt/getMembers.do" },
    { "/virtualTeam/setVirtualTeamAdminUrl", &CUrlInfo::getSetVirtualTeamAdminUrl, ImCentre, "/center/vt/setVirtualTeamAdmin.do" },
    { "/virtualTeam/addVirtualTeamAdminUrl", &CUrlInfo::getAddVirtualTeamAdminUrl, ImCentre, "/center/vt/addVirtualTeamAdmin.do" },
    { "/virtualTeam/deleteVirtualTeamAdminUrl", &CUrlInfo::getDeleteVirtualTeamAdminUrl, ImCentre, "/center/vt/deleteVirtualTeamAdmin.do" },
    { "/virtualTeam/getVirtualTeamLocationUrl", &CUrlInfo::getVirtualTeamLocationUrl, ImCentre, "/center/vt/getPCLocation.do" },
    { "/virtualTeam/getVirtualTeamQRCodeUrl", &CUrlInfo::getVirtualTeamQRCodeUrl, ImCentre, "/center/vt/getVtQrCode.do" },
    { "/virtualTeam/auditVirtualTeamMemberUrl", &CUrlInfo::getAuditVirtualTeamMemberUrl, ImCentre, "/center/vt/auditVirtualTeamMember.do" },
    { "/virtualTeam/queryVirtualTeamAuditLogUrl", &CUrlInfo::getQueryVirtualTeamAuditLogUrl, ImCentre, "/center/vt/queryVirtualTeamAuditLog.do" },
    { "/virtualTeam/searchVirtualTeamSubGroupUrl", &CUrlInfo::getSearchVirtualTeamSubGroupUrl, ImCentreHttp, "/center/vt/search.do" },
    { "/videoconf/getmylist", &CUrlInfo::getVideoConfMyListUrl, ImCentre, "/center/vc/getMyVideoRoomList.do" },
    { "/videoconf/getconfmemeber", &CUrlInfo::getVideoConfMemberUrl, ImCentre, "/center/vc/getVideoRoomJoinedList.do" },
    { "/videoconf/deletevideoconf", &CUrlInfo::getDeleteVideoConfUrl, ImCentre, "/center/vc/deleteMyVideoRoom.do" },
    { "/videoconf/createliveroom", &CUrlInfo::getCreateLiveRoomUrl, ImCentreHttp, "/center/live/createLiveRoom.do" },
    { "/videoconf/dismissLiveRoom", &CUrlInfo::getDismissLiveRoomUrl, ImCentreHttp, "/center/live/dismissLiveRoom.do" },
    { "/videoconf/getliveroomstatus", &CUrlInfo::getLiveRoomStatusUrl, ImCentreHttp, "/center/live/getLiveRoomStatus.do" },
    { "/videoconf/setliveroominfo", &CUrlInfo::getSetLiveRoomInfoUrl, ImCentreHttp, "/center/live/changePush.do" },
    { "/videoconf/getliveroomrecordlist", &CUrlInfo::getLiveRoomRecordListUrl, ImCentre, "/center/vc/getVideoRoomRecordList.do" },
    { "/agent/getAgentQuickReplies", &CUrlInfo::getAgentQuickRepliesUrl, ImCentre, "/center/agent/getAgentQuickReplies.do" },
    { "/agent/getChannelQuickReplies", &CUrlInfo::getChannelQuickRepliesUrl, ImCentre, "/center/agent/getChannelQuickReplies.do" },
    { "/agent/addAgentQuickReply", &CUrlInfo::getAddAgentQuickReplyUrl, ImCentre, "/center/agent/addAgentQuickReply.do" },
    { "/agent/updateAgentQuickReply", &CUrlInfo::getUpdateAgentQuickReplyUrl, ImCentre, "/center/agent/updateAgentQuickReply.do" },
    { "/agent/deleteAgentQuickReply", &CUrlInfo::getDeleteAgentQuickReplyUrl, ImCentre, "/center/agent/deleteAgentQuickReply.do" },
    { "/agent/commentAgentSession", &CUrlInfo::getCommentAgentSessionUrl, ImCentre, "/center/agent/commentAgentSession.do" },
    { "/agent/getChannelSummaryTypeList", &CUrlInfo::getChannelSummaryTypeListUrl, ImCentre, "/center/agent/getChannelSummaryTypeList.do" },
    { "/agent/reportSessionSummary", &CUrlInfo::getReportSessionSummaryUrl, ImCentre, "/center/agent/reportSessionSummary.do" },
    { "/agent/customerPlat", &CUrlInfo::getCustomerPlatUrl, CustomerPlatform, "/imcsp-web" },
    { "/agent/agentForm", &CUrlInfo::getAgentFormUrl, ImCentre, "/center/agent/getAgentForm.do" },
    { "/agent/userResourceUrl", &CUrlInfo::getUserResourceUrl, ImCentreHttp, "/center/agent/getUserSource.do" },
    { "/agent/dataCenterUrl", &CUrlInfo::getDataCenterUrl, ImCentreHttp, "/center/agentFormCenter/agentFormCenter.do" },
    // Votes, favourites, reminders, blessing page, weather, plug-in lists
    { "/vote/removeVote", &CUrlInfo::getRemoveVoteUrl, ImCentre, "/center/vote/removeVote.do" },
    { "/vote/createVote", &CUrlInfo::getCreateVoteUrl, ImCentre, "/center/vote/createVote.do" },
    { "/vote/getVotelist", &CUrlInfo::getVoteListUrl, ImCentre, "/center/vote/getVotelistByDetail.do" },
    { "/vote/getVoteInfo", &CUrlInfo::getVoteInfoUrl, ImCentre, "/center/vote/getVoteInfo.do" },
    { "/vote/sendVoteResult", &CUrlInfo::getSendVoteResultUrl, ImCentre, "/center/vote/sendVoteResult.do" },
    { "/vote/queryVoteStatus", &CUrlInfo::getQueryVoteStatusUrl, ImCentre, "/center/vote/queryVoteStatus.do" },
    { "/vote/queryVoteUser", &CUrlInfo::getQueryVoteUserUrl, ImCentreInternal, "/center/vote/queryVoteUser.do" },
    { "/favorite/getlisturl", &CUrlInfo::getFavoriteListUrl, ImCentre, "/center/favorites/getFavoriteList.do" },
    { "/favorite/removeUrl", &CUrlInfo::getFavoriteRemoveUrl, ImCentre, "/center/favorites/removeFavorite.do" },
    { "/favorite/addUrl", &CUrlInfo::getFavoriteAddUrl, ImCentre, "/center/favorites/addFavorite.do" },
    { "/remindermsg/getReminder", &CUrlInfo::getReminderUrl, ImCentre, "/center/reminder/getReminder.do" },
    { "/activity/sendblessingsUrl", &CUrlInfo::getSendBlessingsUrl, ImCentre, "/res/wish/index.html" },
    { "/weatherupdate/theurl", &CUrlInfo::getWeatherUpdateUrl, ImCentre, "/center/weather/getWeather.do" },
    { "/plugins/macdylib", &CUrlInfo::getPluginMacDylibs, Literal, kPluginMacDylibs },
};

// Getters that take an id and have no default.
struct TemplatedRowData
{
    // Written without a leading slash and with a trailing one; plainKey makes both spellings agree
    // with the table.
    const char *key;
    // Called with the id that fills the value's %1 markers.
    QString (*getter)(const QString &);
};

// All four rows live in the roster section of the file.
const TemplatedRowData kTemplatedRows[] = {
    { "roster/contactsbygroupidurl/", &CUrlInfo::getContactsByGroupIdUrl },
    { "roster/modifygroupurl/", &CUrlInfo::getModifyGroupUrl },
    { "roster/deletegroupurl/", &CUrlInfo::getDeleteGroupUrl },
    { "roster/deletecontactsurl/", &CUrlInfo::getDeleteContactsUrl },
};

// The four getters with their own code paths.
const int kSpecialGetters = 4;

QString expectedDefault(const UrlRowData &row)
{
    if (row.role == NoDefault)
        return QString();
    if (row.role == Literal)
        return QString::fromLatin1(row.path);
    // Base roles never carry a null path in kRows, so appending it is fine.
    return roleBase(row.role) + QLatin1String(row.path);
}

// "/roster/modifygroupurl" and "roster/modifygroupurl/" alike -> "roster/modifygroupurl"
QString plainKey(const char *key)
{
    QString text = QString::fromLatin1(key);
    // Each loop strips every slash at its end, so "//a/b//" becomes "a/b" and "/" becomes empty.
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// ini text with one "[section]" per group, written by hand as a deployment would.
QByteArray iniText(const QList<QPair<QString, QByteArray>> &entries)
{
    // QMap keeps sections sorted by name, case-sensitively, so section order in the file does not
    // follow the input; lines inside one section keep their input order.
    QMap<QString, QByteArray> sections;
    for (const auto &entry : entries) {
        const QString key = plainKey(entry.first.toLatin1().constData());
        // The first slash of the plain key splits section from key: "vcard/loadurl" goes to
        // [vcard] as loadurl=. Every key passed in here has a slash.
        const int slash = key.indexOf(QLatin1Char('/'));
        // Values are written raw and unquoted, so a comma or quote in them is read under QSettings
        // ini rules.
        sections[key.left(slash)] += key.mid(slash + 1).toLatin1() + '=' + entry.second + '\n';
    }
    // Each section header is followed by all of its lines at once.
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        text += '[' + it.key().toLatin1() + "]\n" + it.value();
    return text;
}

} // namespace

// The getters are static, so the only state under test is CUrlInfo's current file path, which
// every test sets for itself.
class TstUrlinfo : public QObject
{
    Q_OBJECT

private:
    // Writes allurl.ini into a folder of its own (QSettings caches files by
    // path) and points the table at it.
    void useIni(const QByteArray &content)
    {
        // ++m_files gives case1, case2 and so on, so each call writes a fresh path.
        const QString path = m_env.writeFile(QStringLiteral("case%1/allurl.ini").arg(++m_files), content);
        // An empty path means the write failed; the test stops here rather than reading a wrong
        // file.
        QVERIFY(!path.isEmpty());
        // From here every getter reads this file.
        CUrlInfo::setFilePath(path);
    }
    // The folder "absent" is never created, so this path never names a file.
    void useNoFile() { CUrlInfo::setFilePath(m_absentPath); }

    CTestEnvironment m_env;
    // Counter for the useIni folder names; it only grows during the run.
    int m_files = 0;
    // Set once in initTestCase and used by init, cleanupTestCase and the tests that need no file.
    QString m_absentPath;
    // Every key holds a value of its own; written once and reused by the row tests.
    QString m_fullPath;
    // Every key is present with an empty value; written once and reused by the row tests.
    QString m_emptyPath;

private slots:
    void initTestCase()
    {
        // Every path below depends on the temporary root existing.
        QVERIFY(m_env.isValid());
        m_absentPath = m_env.rootPath() + QStringLiteral("/absent/allurl.ini");

        // Every key of the table with a value of its own; and every key present but empty.
        QList<QPair<QString, QByteArray>> full;
        QList<QPair<QString, QByteArray>> empty;
        for (const UrlRowData &row : kRows) {
            full.append({ QString::fromLatin1(row.key), "https://file.example.org/" + plainKey(row.key).toLatin1() });
            // An empty value has to fall back exactly as a missing file does.
            empty.append({ QString::fromLatin1(row.key), QByteArray() });
        }
        for (const TemplatedRowData &row : kTemplatedRows) {
            full.append({ QString::fromLatin1(row.key), "https://file.example.org/" + plainKey(row.key).toLatin1() + "/%1" });
            empty.append({ QString::fromLatin1(row.key), QByteArray() });
        }
        m_fullPath = m_env.writeFile(QStringLiteral("full/allurl.ini"), iniText(full));
        m_emptyPath = m_env.writeFile(QStringLiteral("empty/allurl.ini"), iniText(empty));
        // Both files are needed by the row tests; stopping now keeps them from failing for an
        // unrelated reason.
        QVERIFY(!m_fullPath.isEmpty() && !m_emptyPath.isEmpty());
    }

    // Every test starts with no file, whatever the previous one set.
    void init() { useNoFile(); }
    // Leaves CUrlInfo pointing at a path that never exists, not at a file of the temporary root.
    void cleanupTestCase() { useNoFile(); }

    // The table file and the expectations here list the same getters, with
    // the same kinds: 51 plain, 218 defaulted, 4 templated, 4 of their own.
    void tableHasEveryGetterOnce()
    {
        QMap<QString, QString> tableKinds;
        int tableRows = 0;
// X-macro: CUrlInfoTable.def expands one of these three per getter. Each expansion records the
// key's kind and counts the row, and the getter and fallback arguments are ignored. The expansions
// are statements, so the include has to sit inside this function body.
#define URLINFO_PLAIN(getter, key) tableKinds.insert(plainKey(key), QStringLiteral("plain")), ++tableRows;
#define URLINFO_DEFAULTED(getter, key, fallback) tableKinds.insert(plainKey(key), QStringLiteral("defaulted")), ++tableRows;
#define URLINFO_TEMPLATED(getter, key) tableKinds.insert(plainKey(key), QStringLiteral("templated")), ++tableRows;
#include "CUrlInfoTable.def"
#undef URLINFO_PLAIN
#undef URLINFO_DEFAULTED
#undef URLINFO_TEMPLATED

        // Built from this file's own lists, for comparison with the table's kinds.
        QMap<QString, QString> expectedKinds;
        int plain = 0;
        int defaulted = 0;
        for (const UrlRowData &row : kRows) {
            // Literal rows count as defaulted, because they also have a built-in value.
            const bool hasDefault = row.role != NoDefault;
            (hasDefault ? defaulted : plain)++;
            // A key twice in kRows would quietly overwrite its kind; this fails with the key as
            // message.
            QVERIFY2(!expectedKinds.contains(plainKey(row.key)), row.key);
            expectedKinds.insert(plainKey(row.key), hasDefault ? QStringLiteral("defaulted") : QStringLiteral("plain"));
        }
        for (const TemplatedRowData &row : kTemplatedRows)
            expectedKinds.insert(plainKey(row.key), QStringLiteral("templated"));

        // 51 plain rows plus 218 defaulted rows make the 269 rows of kRows.
        QCOMPARE(plain, 51);
        QCOMPARE(defaulted, 218);
        // The four templated rows are counted separately from kRows.
        QCOMPARE(int(std::size(kTemplatedRows)), 4);
        // 269 + 4 templated + 4 special = 277 getters in all.
        QCOMPARE(int(std::size(kRows)) + int(std::size(kTemplatedRows)) + kSpecialGetters, 277);
        // insert overwrites a repeated key, so a duplicate in the table leaves the map smaller
        // than the row count.
        QCOMPARE(tableRows, tableKinds.size()); // no key twice in the table
        // Map equality works both ways: no getter is missing from either list, and each has the
        // same kind in both.
        QCOMPARE(tableKinds, expectedKinds);
    }

    // Each getter: its default (or "") without a file and with an empty
    // value, and exactly its own key's value when the file has one.
    void tableRow_data()
    {
        // Only the index goes into the row; the tag is the row's key.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kRows)); ++i)
            QTest::newRow(kRows[i].key) << i;
    }
    void tableRow()
    {
        // The index selects the kRows entry whose getter is called three times below.
        QFETCH(int, index);
        const UrlRowData &row = kRows[index];

        // With no file, the built-in default, or an empty string for NoDefault rows.
        CUrlInfo::setFilePath(m_absentPath);
        QCOMPARE(row.getter(), expectedDefault(row));
        // Every key present but empty must act exactly like no file.
        CUrlInfo::setFilePath(m_emptyPath);
        QCOMPARE(row.getter(), expectedDefault(row));
        // The file's value wins over the default, and it must be this row's own value.
        CUrlInfo::setFilePath(m_fullPath);
        QCOMPARE(row.getter(), QStringLiteral("https://file.example.org/") + plainKey(row.key));
    }

    void templatedRowsReadTheirOwnKey()
    {
        for (const TemplatedRowData &row : kTemplatedRows) {
            // The id lands where %1 was, after the key's own path.
            CUrlInfo::setFilePath(m_fullPath);
            QCOMPARE(row.getter(QStringLiteral("g1")), QStringLiteral("https://file.example.org/") + plainKey(row.key) + QStringLiteral("/g1"));
            CUrlInfo::setFilePath(m_emptyPath);
            // Templated getters have no default, so an empty value and an absent file both give an
            // empty string, whatever the id.
            QCOMPARE(row.getter(QStringLiteral("g1")), QString());
            CUrlInfo::setFilePath(m_absentPath);
            QCOMPARE(row.getter(QStringLiteral("g1")), QString());
        }
    }

    // Relies on init having set the absent path; checks one sample of each kind of getter.
    void withoutFile()
    {
        // A defaulted getter gives its built-in address.
        QCOMPARE(CUrlInfo::getCompanyRegisterUrl(), QStringLiteral("https://im.example.com/center/company/companyRegister.do"));
        // A plain getter gives an empty string.
        QCOMPARE(CUrlInfo::getVcardLoadUrl(), QString());
        QCOMPARE(CUrlInfo::getModifyGroupUrl(QStringLiteral("42")), QString());
        // With no file and an empty argument, the OA address is empty.
        QCOMPARE(CUrlInfo::getOaUrl(QString()), QString());
        // 0 stands for no configured port.
        QCOMPARE(CUrlInfo::getUpgradePort(), 0);
        // With no file, the built-in DLL list.
        QCOMPARE(CUrlInfo::getPluginDlls(), QString::fromLatin1(kPluginDlls));
        // With no file, the single catch-all code 000000 maps to the built-in SIP host.
        QCOMPARE(CUrlInfo::getSipPhoneDomains(), (DomainMap { { QStringLiteral("000000"), QString::fromLatin1(kSipHost) } }));
    }

    void realFileIsBesideTheProgram()
    {
        // An empty path selects the default location; the next test's init replaces it again.
        CUrlInfo::setFilePath(QString());
        // The default file is allurl.ini beside the program, not in the current folder.
        QCOMPARE(CUrlInfo::filePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/allurl.ini"));
    }

    // The file is read when the table is loaded; edits show at the next load.
    void fileIsReadOnce()
    {
        // The first read loads the file and gets the value ending in /1.
        const QString path = m_env.writeFile(QStringLiteral("once/allurl.ini"), "[vcard]\nloadurl=https://a.example.org/1\n");
        CUrlInfo::setFilePath(path);
        QCOMPARE(CUrlInfo::getVcardLoadUrl(), QStringLiteral("https://a.example.org/1"));
        // The same path is rewritten with another value.
        m_env.writeFile(QStringLiteral("once/allurl.ini"), "[vcard]\nloadurl=https://a.example.org/22\n");
        // Lets any queued file-change notification run before checking again.
        QCoreApplication::processEvents();
        // Still the value ending in /1.
        QCOMPARE(CUrlInfo::getVcardLoadUrl(), QStringLiteral("https://a.example.org/1"));
    }

    // The defaults that carry addresses inside addresses decode layer by
    // layer to the pages they are meant to reach.
    void nestedDefaultsDecode()
    {
        // The service value is read FullyDecoded so its one layer of escapes is undone. The result
        // is an address whose own query still holds targetUrl, encoded once.
        const QUrlQuery single(QUrl(QString::fromLatin1(kEnterpriseSingleUrl)));
        const QUrl service(single.queryItemValue(QStringLiteral("service"), QUrl::FullyDecoded));
        // Dropping the query leaves the address the service points at.
        QCOMPARE(service.toString(QUrl::RemoveQuery), QStringLiteral("http://eadmin.example.com/eadmin-web/auth"));
        // A second full decode turns the remaining escapes, such as %3A, into plain characters and
        // gives the target page.
        QCOMPARE(QUrlQuery(service).queryItemValue(QStringLiteral("targetUrl"), QUrl::FullyDecoded),
                 QStringLiteral("http://eadmin.example.com/eadmin-web/login/login.do"));
        // loginTheme holds no escapes, so the default decoding is enough.
        QCOMPARE(single.queryItemValue(QStringLiteral("loginTheme")), QStringLiteral("eadmin-web"));

        const QUrlQuery organization(QUrl(QString::fromLatin1(kEnterpriseOrganizationUrl)));
        const QUrl orgService(organization.queryItemValue(QStringLiteral("service"), QUrl::FullyDecoded));
        // The organization default has the same nesting, with https at both inner levels.
        QCOMPARE(orgService.toString(QUrl::RemoveQuery), QStringLiteral("https://eadmin.example.com/eadmin-web/auth"));
        QCOMPARE(QUrlQuery(orgService).queryItemValue(QStringLiteral("targetUrl"), QUrl::FullyDecoded),
                 QStringLiteral("https://eadmin.example.com/eadmin-web/vcard/getOrgMgmt.do"));

        // The SOP login address nests the same way: redirect_uri, and inside it state.
        const QUrl sop(QString::fromLatin1(kSopLoginUrl));
        QCOMPARE(sop.toString(QUrl::RemoveQuery), QStringLiteral("https://member.passport.example.com/ids/oauth20/authorize"));
        // One full decode gives the redirect address with its own query.
        const QUrl redirect(QUrlQuery(sop).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QCOMPARE(redirect.toString(QUrl::RemoveQuery), QStringLiteral("https://passport.example.com/ids/login"));
        const QUrlQuery redirectQuery(redirect);
        QCOMPARE(redirectQuery.queryItemValue(QStringLiteral("oauth_provider")), QStringLiteral("SopProvider"));
        // A second full decode gives the page reached after binding, with its two query items.
        QCOMPARE(redirectQuery.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded),
                 QStringLiteral("https://passport.example.com/ids/bind/loginSuccess?rememberMe=true&sourceType=pc"));

        // Read through the getter with no file, so this checks that the Literal default parses as
        // a URL.
        const QUrl import(CUrlInfo::getImportTemplateUrl());
        QCOMPARE(import.scheme(), QStringLiteral("https"));
        // The explicit port is kept, although it is not the usual https port.
        QCOMPARE(import.port(), 80);
        // The Signature value's escaped equals sign comes back after FullyDecoded.
        QCOMPARE(QUrlQuery(import).queryItemValue(QStringLiteral("Signature"), QUrl::FullyDecoded),
                 QStringLiteral("Hq8ZtYbkW2mXe4RnJd7sPaLcv9o="));
    }

    // A defaulted getter falls back when the value is empty or unreadable as
    // text (an unquoted comma makes a list); a quoted comma is kept.
    void valueForms_data()
    {
        // The value is written raw under both keys; defaulted is what getCompanyRegisterUrl must
        // return, and plain what getVcardLoadUrl must return.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("defaulted");
        QTest::addColumn<QString>("plain");
        // The built-in default of the defaulted key.
        const QString fallback = QStringLiteral("https://im.example.com/center/company/companyRegister.do");
        // A normal value comes back unchanged from both getters.
        QTest::newRow("address") << QByteArray("https://x.example.org/reg") << QStringLiteral("https://x.example.org/reg") << QStringLiteral("https://x.example.org/reg");
        // With an empty value, the defaulted getter falls back and the plain one returns an empty
        // string.
        QTest::newRow("empty") << QByteArray() << fallback << QString();
        // QSettings reads an unquoted comma as a list, not a string; both getters treat that as no
        // value, with the same results as the empty row.
        QTest::newRow("unquoted comma") << QByteArray("https://x.example.org/r?a=1,2") << fallback << QString();
        // Quotes keep the comma, make the value a single string, and are not returned.
        QTest::newRow("quoted comma") << QByteArray("\"https://x.example.org/r?a=1,2\"") << QStringLiteral("https://x.example.org/r?a=1,2") << QStringLiteral("https://x.example.org/r?a=1,2");
        // Values are not checked to be addresses.
        QTest::newRow("not an address") << QByteArray("not checked") << QStringLiteral("not checked") << QStringLiteral("not checked");
        // Blanks around the value are not part of what the getters return.
        QTest::newRow("blanks around") << QByteArray("  https://x.example.org/b  ") << QStringLiteral("https://x.example.org/b") << QStringLiteral("https://x.example.org/b");
    }
    void valueForms()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, defaulted);
        QFETCH(QString, plain);
        // One value goes into a defaulted key and into a plain key, so each row covers both kinds.
        useIni("[Passport]\ncompanyregister=" + value + "\n[vcard]\nloadurl=" + value + "\n");
        QCOMPARE(CUrlInfo::getCompanyRegisterUrl(), defaulted);
        QCOMPARE(CUrlInfo::getVcardLoadUrl(), plain);
    }

    // The service's own hosts are those the table names, from the file or
    // built in; the same host with another scheme or port is another one.
    void serviceOrigin_data()
    {
        // The address to check, and whether it must count as one of the service's own.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("service");
        // The origin is scheme, host and port, so any path or query on the file's vcard host
        // counts.
        QTest::newRow("host from the file") << QStringLiteral("https://vcard.example.org/any/path?q=1") << true;
        // 443 is the default https port, so spelling it out gives the same origin.
        QTest::newRow("its port spelled out") << QStringLiteral("https://vcard.example.org:443/x") << true;
        // Host names compare without regard to case.
        QTest::newRow("host case") << QStringLiteral("https://VCARD.example.org/x") << true;
        // A host from a templated value counts too, with its own scheme and port.
        QTest::newRow("templated row") << QStringLiteral("http://group.example.org:8080/") << true;
        // im.example.com is not in this file, but it is the host of built-in defaults, so it
        // counts.
        QTest::newRow("built-in default") << QStringLiteral("https://im.example.com/center/app") << true;
        // The same host over http is another origin.
        QTest::newRow("another scheme") << QStringLiteral("http://vcard.example.org/x") << false;
        // The same host on another port is another origin.
        QTest::newRow("another port") << QStringLiteral("https://vcard.example.org:8443/x") << false;
        QTest::newRow("a third party") << QStringLiteral("https://app.example.net/x") << false;
        // A host that merely begins with a service host is another host.
        QTest::newRow("a look-alike") << QStringLiteral("https://vcard.example.org.evil.example/x") << false;
        // An address without a host is never a service origin.
        QTest::newRow("no host") << QStringLiteral("file:///etc/passwd") << false;
    }
    void serviceOrigin()
    {
        QFETCH(QString, url);
        QFETCH(bool, service);
        // The vcard host is on https with the default port, and the group host on http at 8080.
        useIni("[vcard]\nloadurl=https://vcard.example.org/load\n"
               "[roster]\nmodifygroupurl=http://group.example.org:8080/g/%1\n");
        QCOMPARE(CUrlInfo::isServiceOrigin(QUrl(url)), service);
    }

    void templated_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        // The marker sits in a path segment.
        const QByteArray pathMarker = "https://im.example.com/center/roster/%1/x.do";
        QTest::newRow("marker") << pathMarker << QStringLiteral("42") << QStringLiteral("https://im.example.com/center/roster/42/x.do");
        // A marker inside the query is filled the same way.
        QTest::newRow("marker in query") << QByteArray("https://im.example.com/r.do?id=%1&v=2") << QStringLiteral("42") << QStringLiteral("https://im.example.com/r.do?id=42&v=2");
        // Every marker is replaced, not only the first.
        QTest::newRow("two markers") << QByteArray("https://im.example.com/%1/r.do?id=%1") << QStringLiteral("7") << QStringLiteral("https://im.example.com/7/r.do?id=7");
        // The id is percent-encoded before it goes in, so /, ?, &, =, # and blanks cannot change
        // the address's structure; the dots stay as they are.
        QTest::newRow("id is encoded") << pathMarker << QStringLiteral("a b/../c?d&e=f#g") << QStringLiteral("https://im.example.com/center/roster/a%20b%2F..%2Fc%3Fd%26e%3Df%23g/x.do");
        // An id of %1 becomes %251, so it is not taken for a second marker.
        QTest::newRow("id looking like a marker") << pathMarker << QStringLiteral("%1") << QStringLiteral("https://im.example.com/center/roster/%251/x.do");
        // Non-ASCII ids are encoded as UTF-8 bytes: U+7EC4 gives %E7%BB%84.
        QTest::newRow("non-ascii id") << pathMarker << QStringLiteral("\u7ec4") << QStringLiteral("https://im.example.com/center/roster/%E7%BB%84/x.do");
        // An @ in the id becomes %40.
        QTest::newRow("jid") << pathMarker << QStringLiteral("zhang.san@example.com") << QStringLiteral("https://im.example.com/center/roster/zhang.san%40example.com/x.do");
        // An empty id leaves an empty segment and so a double slash.
        QTest::newRow("empty id") << pathMarker << QString() << QStringLiteral("https://im.example.com/center/roster//x.do");
        // Without a marker the value comes back unchanged and the id is ignored.
        QTest::newRow("no marker") << QByteArray("https://im.example.com/r.do") << QStringLiteral("42") << QStringLiteral("https://im.example.com/r.do");
        // Escapes already in the value, such as %2F, are kept as written, not decoded or escaped
        // again.
        QTest::newRow("no marker, other escape") << QByteArray("https://im.example.com/a%2Fb.do") << QStringLiteral("42") << QStringLiteral("https://im.example.com/a%2Fb.do");
        // Templated getters have no default, so an empty value gives an empty string.
        QTest::newRow("empty value") << QByteArray() << QStringLiteral("42") << QString();
    }
    void templated()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        // Hand-written as "[roster]": the getters' keys carry a trailing slash.
        useIni("[roster]\ncontactsbygroupidurl=" + ini + "\nmodifygroupurl=" + ini + "\ndeletegroupurl=" + ini
               + "\ndeletecontactsurl=" + ini + "\n");
        // All four templated getters must treat the same value the same way.
        for (const TemplatedRowData &row : kTemplatedRows)
            QCOMPARE(row.getter(id), expected);
    }

    void oaUrl_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        // theurl holds the base, with a %1 for the argument; tarurl holds the target, whose blank
        // and query characters must be escaped.
        const QByteArray both = "[oaurl]\ntheurl=https://oa.example.org/sso%1?goto=\ntarurl=https://mail.example.org/box?u=a b&x=1\n";
        // An empty argument removes the marker. The whole target is then percent-encoded and
        // appended after goto=, with ':' becoming %3A, '/' %2F and ' ' %20.
        QTest::newRow("empty argument") << both << QString() << QStringLiteral("https://oa.example.org/sso?goto=https%3A%2F%2Fmail.example.org%2Fbox%3Fu%3Da%20b%26x%3D1");
        // The argument goes in unescaped: /v2 stays /v2.
        QTest::newRow("argument") << both << QStringLiteral("/v2") << QStringLiteral("https://oa.example.org/sso/v2?goto=https%3A%2F%2Fmail.example.org%2Fbox%3Fu%3Da%20b%26x%3D1");
        // Without tarurl, only the filled base comes back.
        QTest::newRow("no target") << QByteArray("[oaurl]\ntheurl=https://oa.example.org/%1\n") << QString() << QStringLiteral("https://oa.example.org/");
        // Without theurl, the result is the encoded target alone.
        QTest::newRow("no base") << QByteArray("[oaurl]\ntarurl=https://m.example.org/\n") << QString() << QStringLiteral("https%3A%2F%2Fm.example.org%2F");
        // With neither key, an empty string.
        QTest::newRow("neither") << QByteArray("[vcard]\nloadurl=x\n") << QString() << QString();
    }
    void oaUrl()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        useIni(ini);
        QCOMPARE(CUrlInfo::getOaUrl(argument), expected);
    }

    void upgradePort_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("expected");
        // No port key gives 0.
        QTest::newRow("missing") << QByteArray("[upgrade]\nip=10.0.0.1\n") << 0;
        // A plain decimal number is returned as is.
        QTest::newRow("number") << QByteArray("[upgrade]\nport=8080\n") << 8080;
        // An empty value gives 0.
        QTest::newRow("empty") << QByteArray("[upgrade]\nport=\n") << 0;
        // Only a whole decimal number is accepted; trailing letters give 0.
        QTest::newRow("trailing letters") << QByteArray("[upgrade]\nport=80ab\n") << 0;
        // Hexadecimal is not accepted and gives 0.
        QTest::newRow("hexadecimal") << QByteArray("[upgrade]\nport=0x50\n") << 0;
        // A number too large for int gives 0.
        QTest::newRow("too large") << QByteArray("[upgrade]\nport=99999999999\n") << 0;
    }
    void upgradePort()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, expected);
        useIni(ini);
        QCOMPARE(CUrlInfo::getUpgradePort(), expected);
        // The ip key is read on its own; only the missing row has one.
        QCOMPARE(CUrlInfo::getUpgradeIp(), ini.contains("ip=") ? QStringLiteral("10.0.0.1") : QString());
    }

    void pluginDlls_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("expected");
        // The list returned when dlls is absent.
        const QString builtIn = QString::fromLatin1(kPluginDlls);
        // Only a missing dlls key gives the built-in list; the macdylib key has no effect on it.
        QTest::newRow("missing") << QByteArray("[plugins]\nmacdylib=libA.dylib\n") << builtIn;
        // Present but empty whitelists nothing: only a missing key means the built-in list.
        QTest::newRow("empty") << QByteArray("[plugins]\ndlls=\n") << QString();
        // Quoted emptiness is still present and empty.
        QTest::newRow("empty, quoted") << QByteArray("[plugins]\ndlls=\"\"\n") << QString();
        // An unquoted lone comma reads as a list of two empty elements, joined back as a single
        // comma.
        QTest::newRow("only commas") << QByteArray("[plugins]\ndlls=,\n") << QStringLiteral(",");
        // A single name comes back as written.
        QTest::newRow("one") << QByteArray("[plugins]\ndlls=Quellin.dll\n") << QStringLiteral("Quellin.dll");
        // List elements lose their blanks and are joined again with commas and no spaces.
        QTest::newRow("unquoted list") << QByteArray("[plugins]\ndlls=Kesto.dll, Quellin.dll ,Oskat.dll\n") << QStringLiteral("Kesto.dll,Quellin.dll,Oskat.dll");
        // A quoted list is one string and comes back as written between the quotes.
        QTest::newRow("quoted list") << QByteArray("[plugins]\ndlls=\"Kesto.dll,Quellin.dll\"\n") << QStringLiteral("Kesto.dll,Quellin.dll");
        // Empty elements are kept, inside the list and at its end.
        QTest::newRow("empty element") << QByteArray("[plugins]\ndlls=Kesto.dll,,Oskat.dll,\n") << QStringLiteral("Kesto.dll,,Oskat.dll,");
    }
    void pluginDlls()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        useIni(ini);
        QCOMPARE(CUrlInfo::getPluginDlls(), expected);
    }

    void sipPhoneDomains_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<DomainMap>("expected");
        const QString all = QStringLiteral("000000");
        const QString d0 = QStringLiteral("sip0.example.org");
        const QString d1 = QStringLiteral("sip1.example.org");
        const QString d2 = QStringLiteral("sip2.example.org");
        // Used whenever domain0 is missing or empty.
        const DomainMap builtIn { { all, QString::fromLatin1(kSipHost) } };
        QTest::newRow("no sip keys") << QByteArray("[vcard]\nloadurl=x\n") << builtIn;
        // domain0 with no numrange0 becomes the catch-all 000000 and ends the scan, so domain1 and
        // its range are ignored.
        QTest::newRow("domain0 without ranges ends the scan")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\ndomain1=sip1.example.org\nnumrange1=137\n")
            << DomainMap { { all, d0 } };
        // Without domain0 the scan never starts, and the built-in entry is used.
        QTest::newRow("domain0 missing") << QByteArray("[sipphone]\ndomain1=sip1.example.org\nnumrange1=137\n") << builtIn;
        // An empty domain0 counts as missing, even though a range is given.
        QTest::newRow("domain0 empty") << QByteArray("[sipphone]\ndomain0=\nnumrange0=135\n") << builtIn;
        // Indexes are read from 0 upward. Each numrange element maps to its domain, and the first
        // domain without a range becomes the catch-all: 135 and 136 go to sip0, 137 to sip1, and
        // 000000 to sip2.
        QTest::newRow("ranges then catch-all")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\nnumrange0=135,136\ndomain1=sip1.example.org\nnumrange1=137\n"
                          "domain2=sip2.example.org\n")
            << DomainMap { { QStringLiteral("135"), d0 }, { QStringLiteral("136"), d0 }, { QStringLiteral("137"), d1 }, { all, d2 } };
        // When every domain has ranges there is no catch-all, and the built-in entry is not added.
        QTest::newRow("ranges only, no catch-all")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\nnumrange0=135,136\n")
            << DomainMap { { QStringLiteral("135"), d0 }, { QStringLiteral("136"), d0 } };
        // A code listed under two indexes keeps the domain of the higher index.
        QTest::newRow("later index wins")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\nnumrange0=135\ndomain1=sip1.example.org\nnumrange1=135\n")
            << DomainMap { { QStringLiteral("135"), d1 } };
        // With domain1 missing the scan stops, so domain2 is never reached.
        QTest::newRow("gap ends the scan")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\nnumrange0=135\ndomain2=sip2.example.org\n")
            << DomainMap { { QStringLiteral("135"), d0 } };
        // An empty numrange counts as no range: domain0 becomes the catch-all and the scan stops
        // before domain1.
        QTest::newRow("empty numrange is no range")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\nnumrange0=\ndomain1=sip1.example.org\n")
            << DomainMap { { all, d0 } };
        // The empty element after the trailing comma is dropped, so 135 maps to sip0, and domain1,
        // which has no range, becomes the catch-all.
        QTest::newRow("empty range element skipped")
            << QByteArray("[sipphone]\ndomain0=sip0.example.org\nnumrange0=135,\ndomain1=sip1.example.org\n")
            << DomainMap { { QStringLiteral("135"), d0 }, { all, d1 } };
    }
    void sipPhoneDomains()
    {
        QFETCH(QByteArray, ini);
        QFETCH(DomainMap, expected);
        // Each row writes its own file, so no earlier row's domains leak in.
        useIni(ini);
        QCOMPARE(CUrlInfo::getSipPhoneDomains(), expected);
    }
};

ORVANE_TEST_GUILESS_MAIN(TstUrlinfo)
#include "tst_urlinfo.moc"
