/*
 * Describes the schema of localDataNew.db as constant lists held in an unnamed namespace, and
 * accessors return a pointer or a reference to each one, so callers walk data rather than
 * hard-coded statements. Some column strings are defined once and shared by tables that must keep
 * the same layout. The table list pairs each name with the column text that follows it. The index,
 * added-column and id-migration lists refer back to those names as plain strings, so a renamed
 * table must be renamed in every list. The vectors have the types DB::ensureTables takes.
 */
#include "DBSchemaTables.h"

namespace DBSchemaTables {

namespace {

// Used by the table list, the added-column list and loginInfoTableName(). DB::createLoginInfoTable
// writes its own copy of this table's column text, so a column added here must also be added
// there.
const char DBSCHEMA_LOGIN_INFO[] = "loginInfo";
const char DBSCHEMA_MSG_RECORD[] = "msgrecord";
// The message tables of both files share their columns.
const char DBSCHEMA_MESSAGE_COLUMNS[] =
    " (id VARCHAR(20) PRIMARY KEY, jid VARCHAR(100), unique_jid VARCHAR(100), sender VARCHAR(100), "
    "time VARCHAR(100), content TEXT, true_content TEXT, message_flag VARCHAR(20), "
    "title_color VARCHAR(20), message_type INT, receivetime VARCHAR(100), readed INT, "
    "senderJid VARCHAR(100), ztime VARCHAR(100), msgStatus VARCHAR(20), burnFlag VARCHAR(10), "
    "messageid VARCHAR(100), videoRotate VARCHAR(5), extension1 VARCHAR(100), "
    "extension2 VARCHAR(100), extension3 VARCHAR(20), atlist TEXT, sequenceId INT64, "
    "picSubDir VARCHAR(10), bIsSecurity INT)";

// Keyed on myjid, so there is one row per account. Six version tables share it. The
// servicenumberversion upsert in DBServiceNumber.cpp depends on this primary key for its ON
// CONFLICT(myjid) clause.
const char DBSCHEMA_VERSION_COLUMNS[] = "(myjid VARCHAR(20) PRIMARY KEY,version VARCHAR(20))";
// Shared by grouptable and friendGrouptable, so a change here changes both.
const char DBSCHEMA_GROUP_COLUMNS[] = " (groupId VARCHAR(100) PRIMARY KEY, groupName VARCHAR(100))";
// Shared by last_time and dingmsglasttime, which hold one last time per session id.
const char DBSCHEMA_SESSION_MARK_COLUMNS[] =
    " (sessionId VARCHAR(40) primary key, lastTime VARCHAR(20))";
// Shared by cs_quikrply and cs_channelquikrply.
const char DBSCHEMA_QUICK_REPLY_COLUMNS[] =
    " (quikrplyId VARCHAR(40) primary key, quikrplyIsGrp INT, quikrplyName VARCHAR(20), "
    "quikrplyCont VARCHAR(20), quikrplyPId VARCHAR(20))";

// Shared by servicenumber and localservicenumber. DBServiceNumber.cpp maps the same sixteen
// columns in the same order and writes isInteractive as "T" or "F". Its upsert uses ON
// CONFLICT(servicecode), which needs this primary key. A column added here needs an entry there
// and in the added-column list too.
const char DBSCHEMA_SERVICE_COLUMNS[] =
    " (servicecode VARCHAR(100) primary key, name VARCHAR(100), description VARCHAR(100), "
    "serviceicon VARCHAR(100), subtype INT, isbindapp INT, issub INT, isInteractive CHAR(1), "
    "menu TEXT, subject VARCHAR(100), contactWay VARCHAR(100), isFold INT, "
    "channelId VARCHAR(20), version VARCHAR(100), namePY VARCHAR(100), isOpenWaterMark INT)";

// The two application tables no operation touches share one column list.
const char DBSCHEMA_APP_EXTRA_COLUMNS[] =
    " (appcode VARCHAR(100) primary key, name VARCHAR(100), description VARCHAR(100), "
    "appmenuname VARCHAR(100), appsubject VARCHAR(100), appcontactway VARCHAR(100), "
    "pcappurl VARCHAR(100), appicon VARCHAR(100), isimutable INT, isshowname INT, "
    "isbindservice INT, parentid VARCHAR(100), grouptype INT, level INT, sortid VARCHAR(100), "
    "remindversion INT, istip INT, isdelete INT)";

// The tables are listed in the order the opening creates them. Every column in the added-column
// list also appears in its table's text here, so a fresh file gets from CREATE what an older file
// gets from ALTER, and a new column belongs in both lists. Some texts start with a space and some
// do not; SQL accepts either right after a table name. Names mix case styles, such as
// latestfriendnew and localfriendNew, and SQLite ignores ASCII case, so no two names may differ
// only in case. mucrecord and mucmembers declare no primary key, so nothing here keeps their rows
// unique.
const std::vector<TableData> dbschemaTables = {
    {DBSCHEMA_LOGIN_INFO,
     " (trueAccount VARCHAR(100) primary key, password VARCHAR(1000), showType INTEGER, "
     "isSavePassword INTEGER, isAutoLogin INTEGER, photoUrl VARCHAR(100), loginTime VARCHAR(100), "
     "password2 VARCHAR(1000), displayname VARCHAR(100), signature VARCHAR(100), "
     "empphonenum VARCHAR(100), RemCookie VARCHAR(100), PasswordLength VARCHAR(100), "
     "DeviceNo VARCHAR(100))"},
    {"latestfriendnew",
     " (jid VARCHAR(100) primary key, displayname VARCHAR(100), accountNo VARCHAR(100), "
     "icon VARCHAR(100), signature VARCHAR(100), time VARCHAR(100), lastcontent VARCHAR(1000), "
     "onjob VARCHAR(100), issystemnotice INT, appkey VARCHAR(100), isTop INT, isLocalSession INT)"},
    {"deletedfriendnew",
     " (jid VARCHAR(100) primary key, displayname VARCHAR(100), accountNo VARCHAR(100), "
     "time VARCHAR(100), icon VARCHAR(100), onjob VARCHAR(100))"},
    {DBSCHEMA_MSG_RECORD, DBSCHEMA_MESSAGE_COLUMNS},
    {"message_session",
     " (sessionId VARCHAR(40) primary key, localDelete TEXT, serverDelete TEXT, localRead TEXT, "
     "serverRead TEXT, localReadStatus TEXT, serverReadStatus TEXT, archSeq VARCHAR(20), "
     "startSeq VARCHAR(20), endSeq VARCHAR(20), maxSeq VARCHAR(20), recall TEXT, "
     "noticeid VARCHAR(100), noticestatus INT, atList TEXT)"},
    {"message_unread_session", " (sessionId VARCHAR(40) primary key)"},
    {"last_time", DBSCHEMA_SESSION_MARK_COLUMNS},
    {"localfriendNew",
     " (jid VARCHAR(100) primary key, mysetname VARCHAR(100), nickname VARCHAR(100), "
     "accountuid VARCHAR(100), accountno VARCHAR(100), issys VARCHAR(100), signature VARCHAR(100), "
     "samllversion INT, birthday VARCHAR(100), sex VARCHAR(100), photoname VARCHAR(100), "
     "groupid VARCHAR(100), department VARCHAR(100), fulldepartment VARCHAR(100), "
     "profession VARCHAR(100), systemmobile VARCHAR(100), otherphone VARCHAR(100), "
     "extensionnum VARCHAR(100), mail VARCHAR(100), leadername VARCHAR(100), "
     "leaderuid VARCHAR(100), worklocation VARCHAR(100), isemployee VARCHAR(100), "
     "isadmin VARCHAR(10), iscooperate INT, companycode VARCHAR(100), ismyfriend INT, "
     "fullversion INT, isoutsidefriend INT, extension1 VARCHAR(100), extension2 VARCHAR(100), "
     "namePY VARCHAR(100), authType INT, shopName VARCHAR(100))"},
    {"mucrecord",
     " (jid VARCHAR(100), roomJid VARCHAR(100), roomName VARCHAR(100), ownerJid VARCHAR(100), "
     "managerJid VARCHAR(100), memberCount VARCHAR(100), createTime VARCHAR(100), "
     "version VARCHAR(100), topsigntype INT, topsigndate VARCHAR(100), classify VARCHAR(20), "
     "noticesubject VARCHAR(100), noticecontent VARCHAR(1000), localExist VARCHAR(1), "
     "isExist VARCHAR(1), headImage VARCHAR(256), isOpenBarCode INT, isOpenJoinValidate INT, "
     "isAutoRelease INT, isOpenWaterMark INT, isInnerMuc INT, companyCode VARCHAR(100), "
     "namePY VARCHAR(100), maxUsers INT, isChatDisable INT, subOwners VARCHAR(1000))"},
    {"mucmembers",
     " (roomJid VARCHAR(100),memberJid VARCHAR(100),memberName VARCHAR(100),"
     "memberHead VARCHAR(100),mucsignature VARCHAR(100),mucsignaturePY VARCHAR(100))"},
    {"grouptable", DBSCHEMA_GROUP_COLUMNS},
    {"groupfriendversionNew", DBSCHEMA_VERSION_COLUMNS},
    {"friendGrouptable", DBSCHEMA_GROUP_COLUMNS},
    {"outsidegroupfriendversionNew", DBSCHEMA_VERSION_COLUMNS},
    {"filereceviestatus", "(fileid VARCHAR(20) PRIMARY KEY, status VARCHAR(100))"},
    {"cloudfilelocalinfo", "(cloudfileid VARCHAR(20) PRIMARY KEY, localpath VARCHAR(256))"},
    {"sharefilelocalinfo", "(sharefileid VARCHAR(20) PRIMARY KEY, localpath VARCHAR(256))"},
    {"filestatuslocalinfo",
     "(fileid VARCHAR(20) PRIMARY KEY, downloadstatus VARCHAR(256), savetocloud VARCHAR(256), "
     "transmit VARCHAR(256))"},
    {"videoinfo",
     "(msgId VARCHAR(20) PRIMARY KEY, videoUrl VARCHAR(256), picUrl VARCHAR(256), "
     "videoName VARCHAR(256), videoPicName VARCHAR(256), videoDuration VARCHAR(256))"},
    {"filedisplayinfo", "(msgid VARCHAR(20) PRIMARY KEY, displaystatus VARCHAR(256))"},
    {"servicenumber", DBSCHEMA_SERVICE_COLUMNS},
    {"localservicenumber", DBSCHEMA_SERVICE_COLUMNS},
    {"servicenumberversion", DBSCHEMA_VERSION_COLUMNS},
    {"appnumbernew",
     " (appcode VARCHAR(100) primary key, name VARCHAR(100), description VARCHAR(100), "
     "appmenuname VARCHAR(100), appsubject VARCHAR(100), appcontactway VARCHAR(100), "
     "pcappurl VARCHAR(100), appicon VARCHAR(100), subtype INT, isbindservice INT, "
     "parentid VARCHAR(100), grouptype INT, level INT, sortid VARCHAR(100), remindversion INT, "
     "istip INT, isdelete INT)"},
    {"appnumberversionnew", DBSCHEMA_VERSION_COLUMNS},
    {"mucroomidversion", DBSCHEMA_VERSION_COLUMNS},
    {"appnumbercommon", DBSCHEMA_APP_EXTRA_COLUMNS},
    {"appnumberrecomend", DBSCHEMA_APP_EXTRA_COLUMNS},
    {"appnumberinfoversion", DBSCHEMA_VERSION_COLUMNS},
    {"favorite",
     "(favoriteCode INT64 primary key,createTime INT64,favoriteType VARCHAR(30),content TEXT)"},
    {"favoriteFileLocalInfo", "(fileId VARCHAR(100) primary key, filePath VARCHAR(256))"},
    {"unclosesession",
     " (Jid VARCHAR(100) primary key, Displayname VARCHAR(100), Icon VARCHAR(100), "
     "Time VARCHAR(100), Lastcontent VARCHAR(1000), Issystemnotice INT, Appkey VARCHAR(100), "
     "IsTop INT, isFold INT, DisplayTime VARCHAR(100), AttachGroupID VARCHAR(100), "
     "IsGroup INT default 0)"},
    {"unclosesessionorder",
     "(UserID VARCHAR(100) primary key, SessionOrderString VARCHAR(200))"},
    {"roomnotice",
     "(roomjid VARCHAR(100) primary key, noticeid VARCHAR(100), noticetitle VARCHAR(100), "
     "noticecontent VARCHAR(1000), readstatus INT, userid VARCHAR(100), updatetime VARCHAR(100)) "},
    {"voipConferenceInfo",
     "(ConfID VARCHAR(100) primary key, CreatUserID VARCHAR(100), CreatTime VARCHAR(100), "
     "CallTime VARCHAR(100), MemberList VARCHAR(1000), IsConnect INT)"},
    {"cs_agentInfo",
     " (agentJid VARCHAR(20) primary key, name VARCHAR(20), userName VARCHAR(20), "
     "workGroupId VARCHAR(20), channelId VARCHAR(20), iconName VARCHAR(50),status INT, "
     "maxChats INT, version INT64)"},
    {"cs_channel",
     " (channelId VARCHAR(20) primary key, channelName VARCHAR(20), photoName VARCHAR(100), "
     "welcome TEXT, status INT, allowClose INT, version INT64, allowOpen INT, "
     "isAgentFormExist INT, isEnableRobot INT, namePY VARCHAR(100))"},
    {"cs_workgroup",
     " (workgroupId VARCHAR(40) primary key, workgroupName VARCHAR(20), channelId VARCHAR(20), "
     "welcome VARCHAR(1000))"},
    {"cs_quikrply", DBSCHEMA_QUICK_REPLY_COLUMNS},
    {"cs_agent_session", " (sessionId VARCHAR(40) primary key, agentSessionId VARCHAR(50))"},
    {"cs_comment", " (agentSessionId VARCHAR(40) primary key)"},
    {"cs_chatsummary",
     " (chatsumId VARCHAR(40) primary key, chatsumIsGrp INT, chatsumName VARCHAR(20), "
     "chatsumCont VARCHAR(20), chatsumPId VARCHAR(20))"},
    {"cs_channelquikrply", DBSCHEMA_QUICK_REPLY_COLUMNS},
    {"cs_topchannelIdlist", " (UserID VARCHAR(100) primary key, TopChannelList VARCHAR(200))"},
    {"cs_chatsum", " (agentSessionId VARCHAR(40) primary key)"},
    {"cs_chatandquickversion",
     " (jid VARCHAR(40) primary key, ChatSumVersion VARCHAR(20), QuickRplyVersion VARCHAR(20), "
     "ChnelQuickRplyVersion VARCHAR(20))"},
    {"dingmsginfo",
     " (sessionId VARCHAR(100) primary key, createrJid VARCHAR(100), createrNickName VARCHAR(100), "
     "type INT, msgContent TEXT, fileList TEXT, picList TEXT, audioName VARCHAR(150), readSeq INT, "
     "maxSeq INT, time VARCHAR(100), ackUserIdList TEXT, unAckUserIdList TEXT, isRecv VARCHAR(10), "
     "newReplyTime VARCHAR(100), isMyAckFlag VARCHAR(10), pcLink VARCHAR(512), operatorIds TEXT, "
     "isAtMyFlag VARCHAR(10), category VARCHAR(10), replied VARCHAR(10), updateTime VARCHAR(100))"},
    {"dingsmsgfileoinfo", "(fileId VARCHAR(100) primary key, filePath VARCHAR(512))"},
    {"dingmsglasttime", DBSCHEMA_SESSION_MARK_COLUMNS},
    {"localfileinfo",
     " (filepath VARCHAR(100) primary key, fromJid VARCHAR(100), filetime VARCHAR(100), "
     "fileId VARCHAR(100), fileSize VARCHAR(100), type INT default 0, sendType INT default 0)"},
    {"sessionsinsidegroup", " (sessionJid VARCHAR(100) primary key, sessionGroupId VARCHAR(100))"},
    {"sessiongroups",
     " (sessionGroupId VARCHAR(100) primary key, sessionGroupName VARCHAR(100), isTop VARCHAR(1))"},
    {"sessionsetting",
     " (sessionJid VARCHAR(100) primary key, isTop VARCHAR(1), isNotHint VARCHAR(1))"},
    {"resumefile", " (fileID VARCHAR(100) primary key, filePath VARCHAR(300))"},
    {"appnumbernoaddedcancelredpoint", " (appCode VARCHAR(100) primary key)"},
};

// Each index name is its table's name plus a suffix, which is the form DB::isIndexExist(table,
// suffix) looks up. For example, msgrecord_index3 is "msgrecord" plus "_index3". IndexData has no
// unique flag, so none of these indexes enforces uniqueness. The three msgrecord indexes that lead
// with unique_jid can each serve a lookup on unique_jid alone, because SQLite can use the leading
// column of a composite index.
const std::vector<IndexData> dbschemaIndexes = {
    {"msgrecord_index1", DBSCHEMA_MSG_RECORD, "(unique_jid)"},
    {"msgrecord_index3", DBSCHEMA_MSG_RECORD, "(messageid)"},
    {"msgrecord_index_uniquejid_time", DBSCHEMA_MSG_RECORD, "(unique_jid,ztime)"},
    {"msgrecord_index_uniquejid_sequenceId", DBSCHEMA_MSG_RECORD, "(unique_jid,sequenceId)"},
    {"mucrecord_index_roomJid", "mucrecord", "(roomJid)"},
    {"mucmembers_index_roomJid_memberJid", "mucmembers", "(roomJid,memberJid)"},
    {"dingmsginfo_index1", "dingmsginfo", "(sessionId)"},
    {"dingmsginfo_index2", "dingmsginfo", "(time)"},
};

// Each entry gives the table, the column whose presence is checked, and the definition that
// follows ADD COLUMN. The column must be the name its definition adds. SQLite fills rows already
// present with the column's default. So "isdelete INT default 0" sets existing appnumbernew rows
// to 0, where a plain "INT" column would leave them NULL.
const std::vector<AddedColumnData> dbschemaAddedColumns = {
    {DBSCHEMA_LOGIN_INFO, "DeviceNo", "DeviceNo VARCHAR(100)"},
    {DBSCHEMA_MSG_RECORD, "picSubDir", "picSubDir VARCHAR(10)"},
    {DBSCHEMA_MSG_RECORD, "bIsSecurity", "bIsSecurity INT"},
    {"message_session", "atList", "atList TEXT"},
    {"localfriendNew", "namePY", "namePY VARCHAR(100)"},
    {"localfriendNew", "authType", "authType INT"},
    {"localfriendNew", "shopName", "shopName VARCHAR(100)"},
    {"mucrecord", "namePY", "namePY VARCHAR(100)"},
    {"mucrecord", "maxUsers", "maxUsers INT"},
    {"mucrecord", "isChatDisable", "isChatDisable INT"},
    {"mucrecord", "subOwners", "subOwners VARCHAR(1000)"},
    {"mucmembers", "mucsignaturePY", "mucsignaturePY VARCHAR(100)"},
    {"videoinfo", "videoDuration", "videoDuration VARCHAR(256)"},
    {"servicenumber", "namePY", "namePY VARCHAR(100)"},
    {"servicenumber", "isOpenWaterMark", "isOpenWaterMark INT"},
    {"localservicenumber", "namePY", "namePY VARCHAR(100)"},
    {"localservicenumber", "isOpenWaterMark", "isOpenWaterMark INT"},
    {"appnumbernew", "isdelete", "isdelete INT default 0"},
    {"appnumbernew", "appmenuname", "appmenuname VARCHAR(100)"},
    {"appnumbernew", "appsubject", "appsubject VARCHAR(100)"},
    {"appnumbernew", "appcontactway", "appcontactway VARCHAR(100)"},
    {"unclosesession", "isFold", "isFold INT default 0"},
    {"unclosesession", "DisplayTime", "DisplayTime VARCHAR(100)"},
    {"unclosesession", "AttachGroupID", "AttachGroupID VARCHAR(100)"},
    {"unclosesession", "IsGroup", "IsGroup INT default 0"},
    {"cs_channel", "isAgentFormExist", "isAgentFormExist INT"},
    {"cs_channel", "isEnableRobot", "isEnableRobot INT"},
    {"cs_channel", "namePY", "namePY VARCHAR(100)"},
    {"cs_workgroup", "welcome", "welcome VARCHAR(1000)"},
    {"sessiongroups", "sessionGroupName", "sessionGroupName VARCHAR(100)"},
    {"sessiongroups", "isTop", "isTop VARCHAR(1)"},
};

// Each entry strips one kind of suffix from the listed columns of one table. Its failure text is
// what is logged if that rewrite fails. A table that holds both user and group ids, such as
// latestfriendnew, appears twice, once per suffix. mucrecord, mucmembers and dingmsginfo rewrite
// several columns in one entry. servicenumber and localservicenumber share one failure text, so
// the log line alone does not say which table failed.
const std::vector<IdMigrationData> dbschemaIdMigrations = {
    {"latestfriendnew", {{"jid", IdSuffix::User}},
     "DB::createLatestFrdTable() fail "},
    {"latestfriendnew", {{"jid", IdSuffix::Group}},
     "DB::createLatestFrdTable()_muc fail "},
    {"deletedfriendnew", {{"jid", IdSuffix::User}},
     "DB::creatDeletedFrdTable() fail "},
    {"localfriendNew", {{"jid", IdSuffix::User}},
     "DB::createLocalFrdTable() fail "},
    {"mucrecord",
     {{"jid", IdSuffix::User},
      {"roomJid", IdSuffix::Group},
      {"ownerJid", IdSuffix::User},
      {"managerJid", IdSuffix::User}},
     "DB::createMuctable() fail "},
    {"mucmembers", {{"roomJid", IdSuffix::Group}, {"memberJid", IdSuffix::User}},
     "DB::createMucMembersTable() fail "},
    {"groupfriendversionNew", {{"myjid", IdSuffix::User}},
     "DB::createGroupFriendVersion() fail "},
    {"outsidegroupfriendversionNew", {{"myjid", IdSuffix::User}},
     "DB::createOutsideGroupFriendVersion() fail "},
    {"servicenumber", {{"servicecode", IdSuffix::User}},
     "DB::createServiceTable() fail "},
    {"localservicenumber", {{"servicecode", IdSuffix::User}},
     "DB::createServiceTable() fail "},
    {"servicenumberversion", {{"myjid", IdSuffix::User}},
     "DB::createServiceVersion() fail "},
    {"appnumberversionnew", {{"myjid", IdSuffix::User}},
     "DB::createApplicationVersionNew：appnumberversionnew fail "},
    {"unclosesession", {{"Jid", IdSuffix::User}},
     "DB::createUnCloseSessionTable() fail "},
    {"unclosesession", {{"Jid", IdSuffix::Group}},
     "DB::createUnCloseSessionTable()_muc fail "},
    {"roomnotice", {{"roomjid", IdSuffix::Group}},
     "DB::createRoomNoticeTable() fail "},
    {"cs_chatandquickversion", {{"jid", IdSuffix::User}},
     "DB::createCSChatAndQuickVersionTable()：cs_chatandquickversion fail "},
    {"cs_agentInfo", {{"agentJid", IdSuffix::User}},
     "DB::creatAgentInfoTable()：cs_agentInfo fail "},
    {"dingmsginfo",
     {{"createrJid", IdSuffix::User},
      {"ackUserIdList", IdSuffix::User},
      {"unAckUserIdList", IdSuffix::User}},
     "DB::createDingMsgTable() fail "},
    {"localfileinfo", {{"fromJid", IdSuffix::User}},
     "DB::createLocalFileTable() fail "},
    {"localfileinfo", {{"fromJid", IdSuffix::Group}},
     "DB::createLocalFileTable()_muc fail "},
    {"sessionsinsidegroup", {{"sessionJid", IdSuffix::User}},
     "DB::createInGroupSessionTable() fail "},
    {"sessionsinsidegroup", {{"sessionJid", IdSuffix::Group}},
     "DB::createInGroupSessionTable()_muc fail "},
    {"sessionsetting", {{"sessionJid", IdSuffix::User}},
     "DB::createSessionSettingTable() fail "},
    {"sessionsetting", {{"sessionJid", IdSuffix::Group}},
     "DB::createSessionSettingTable()_muc fail "},
};

} // namespace

// Returns the array itself. It has static storage, so the pointer stays valid for the whole run
// and must not be freed.
const char *loginInfoTableName()
{
    return DBSCHEMA_LOGIN_INFO;
}

// This is the same text msgrecord is created with, so a table built from it gets exactly
// msgrecord's columns, picSubDir and bIsSecurity included.
const char *messageColumns()
{
    return DBSCHEMA_MESSAGE_COLUMNS;
}

const char *msgRecordTableName()
{
    return DBSCHEMA_MSG_RECORD;
}

// Returns a reference to the namespace-scope vector, which is built during static initialization,
// so it is ready once main runs and this call makes no copy.
const std::vector<TableData> &tables()
{
    return dbschemaTables;
}

const std::vector<IndexData> &indexes()
{
    return dbschemaIndexes;
}

const std::vector<AddedColumnData> &addedColumns()
{
    return dbschemaAddedColumns;
}

// Entries come in list order, and one table may have more than one entry.
const std::vector<IdMigrationData> &idMigrations()
{
    return dbschemaIdMigrations;
}

// The older client versions formed ids under the service's former IM domain:
// "name@<domain>" for users, "room@conference.<domain>" for group chats. The
// group suffix does not contain the user suffix, so the two rewrites of one
// column never interfere.
const char *idSuffix(IdSuffix kind)
{
    // Every kind other than Group yields the user suffix.
    return kind == IdSuffix::Group ? "@conference.im.example.com" : "@im.example.com";
}

} // namespace DBSchemaTables
