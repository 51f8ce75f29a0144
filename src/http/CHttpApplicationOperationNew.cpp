/*
 * Every workbench request follows one shape: describe builds the call with the chosen Pattern and
 * optional form headers, the request adds its form fields and two handlers, and the owned
 * CHttpApiCall sends it. Reply handlers judge refusal through refused or refusedWithBody, which
 * record the code and an error text before any signal goes out. Successful replies are handed to
 * the static readers below. Inputs that label a signal (application code, group id, parse flag)
 * are saved in members before sending, and the handlers read them back, so they belong to the
 * latest request on the worker.
 */
#include "CHttpApplicationOperationNew.h"

#include "CHttpApiCall.h"
#include "CHttpAppReply.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

namespace {

// The application centre shows this many applications per group.
const int HttpAppNewCentreCount = 18;
// Sent as dcType by adding an application, the user's applications and the centre list.
const char HttpAppNewSource[] = "pc";
// The level the workbench's common groups start at.
const qint16 HttpAppNewCommonLevel = 1;

} // namespace

CHttpApplicationOperationNew::CHttpApplicationOperationNew(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

// Pattern::SignOn sets refreshOn302 and leaves failOnSignOnEnd false; Pattern::Plain does the
// reverse. The time-out is copied from m_timeoutMs now, so setTimeout only affects requests made
// after it.
CHttpCallData CHttpApplicationOperationNew::describe(const QString &operation, const QString &url, Pattern pattern,
                                                     bool formHeaders) const
{
    CHttpCallData call;
    call.name = QStringLiteral("CHttpApplicationOperationNew::slot_%1").arg(operation);
    call.url = url;
    if (formHeaders)
        call.rawHeaders = CHttpAppReply::formHeaders();
    call.timeoutForm = CHttpCallData::AbortTimeout;
    call.timeoutMs = m_timeoutMs;
    call.refreshOn302 = pattern == Pattern::SignOn;
    call.failOnSignOnEnd = pattern == Pattern::Plain;
    return call;
}

bool CHttpApplicationOperationNew::refused(const Json::Value &root, const QString &errorText)
{
    // Any nonzero code is recorded and returns true. Code 0, or an absent code read as 0, records
    // nothing and returns false.
    const int code = CHttpAppReply::resultCode(root);
    if (code != 0)
        m_call->setResultError(QString::number(code), errorText);
    return code != 0;
}

bool CHttpApplicationOperationNew::refusedWithBody(const Json::Value &root)
{
    // The error text is the whole raw body of the last reply, decoded as UTF-8.
    return refused(root, QString::fromUtf8(m_call->lastReply().body));
}

void CHttpApplicationOperationNew::addApp(const QString &appCode)
{
    m_appCode = appCode;
    CHttpCallData call = describe(QStringLiteral("addAppFinish"), CUrlInfo::getApplicationCenterAddUrl(),
                                  Pattern::SignOn, false);
    // The form carries the client type before the application code.
    call.form.add(QStringLiteral("dcType"), QString::fromLatin1(HttpAppNewSource)).add(QStringLiteral("appCode"), appCode);
    call.onJson = [this](const Json::Value &root) {
        const bool failed = refused(root, CHttpAppReply::text(root, "desc"));
        // Groups are read only when the reply did not refuse, so a malformed groupInfo in a
        // refused reply cannot throw; a refusal emits an empty list.
        const QStringList groups = failed ? QStringList() : readAddedGroups(root);
        emit signal_addAppFinish(!failed, m_appCode, groups);
    };
    call.onFailure = [this] { emit signal_addAppFinish(false, m_appCode, QStringList()); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::removeApp(const QString &appCode)
{
    m_appCode = appCode;
    CHttpCallData call = describe(QStringLiteral("removeAppFinish"), CUrlInfo::getApplicationCenterRemoveUrl(),
                                  Pattern::SignOn, false);
    // Unlike adding, removing names no client type.
    call.form.add(QStringLiteral("appCode"), appCode);
    call.onJson = [this](const Json::Value &root) {
        // refused runs before the emit, so the refusal is already recorded when receivers hear of
        // the failure.
        emit signal_removeAppFinish(!refused(root, CHttpAppReply::text(root, "desc")), m_appCode);
    };
    call.onFailure = [this] { emit signal_removeAppFinish(false, m_appCode); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::getApplicationInfo(const QString &appCode)
{
    m_appCode = appCode;
    CHttpCallData call = describe(QStringLiteral("getApplicationInfoFinish"),
                                  CUrlInfo::getApplicationCenterInfoNewUrl(), Pattern::SignOn, false);
    call.form.add(QStringLiteral("code"), appCode);
    call.onJson = [this](const Json::Value &root) {
        // On refusal the data member is not read at all, and the answer matches a transport
        // failure: false with an empty record.
        if (refused(root, QString()))
            emitInfo(false, CApplicationDataNew());
        else
            emitInfo(true, readApplicationInfo(root));
    };
    call.onFailure = [this] { emitInfo(false, CApplicationDataNew()); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::emitInfo(bool success, CApplicationDataNew info)
{
    // Takes the record by value so the signal's non-const reference parameter has an lvalue to
    // bind.
    emit signal_getNewApplicationInfo(success, info);
}

void CHttpApplicationOperationNew::getMyApplication(const QString &version)
{
    CHttpCallData call = describe(QStringLiteral("getMyApplication"), CUrlInfo::getMyApplicationNewUrl(),
                                  Pattern::SignOn, true);
    call.form.add(QStringLiteral("dcType"), QString::fromLatin1(HttpAppNewSource)).add(QStringLiteral("version"), version);
    call.onJson = [this](const Json::Value &root) { resolveMyApplications(root); };
    call.onFailure = [this] { emit signal_getMyApplicationFail(); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::resolveMyApplications(const Json::Value &root)
{
    // A refusal records the raw body and answers only with the failure signal; neither the groups
    // nor the version are read.
    if (refusedWithBody(root)) {
        emit signal_getMyApplicationFail();
        return;
    }
    // The recommended group is read before the common groups; only the common list is kept in
    // m_commonList.
    const CApplicationDataNew recommended = readRecommended(root);
    m_commonList = readCommon(root, m_knownApps);
    emit signal_myNewApplications(recommended, m_commonList, CHttpAppReply::text(root, "version"));
}

void CHttpApplicationOperationNew::searchRequest(const QString &searchKey)
{
    CHttpCallData call = describe(QStringLiteral("searchRequestFinish"), CUrlInfo::getApplicationCenterSearchUrl(),
                                  Pattern::Plain, false);
    // Plain, like the centre list, so the search still answers when the sign-on has ended. The
    // form is taken whole from the shared builder the older refresh also uses.
    call.form = CHttpAppReply::searchForm(searchKey);
    call.onJson = [this](const Json::Value &root) {
        const bool failed = refused(root, CHttpAppReply::text(root, "desc"));
        emit signal_applicationSearchFinish(!failed, failed ? QList<CApplicationDataNew>() : readSearchResult(root));
    };
    call.onFailure = [this] { emit signal_applicationSearchFinish(false, QList<CApplicationDataNew>()); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::listAppsInCenterRequest()
{
    CHttpCallData call = describe(QStringLiteral("listAppsInCenterFinish"), CUrlInfo::getListAppsInCenterUrl(),
                                  Pattern::Plain, false);
    call.form.add(QStringLiteral("dcType"), QString::fromLatin1(HttpAppNewSource))
        .add(QStringLiteral("showNum"), HttpAppNewCentreCount);
    call.onJson = [this](const Json::Value &root) {
        const bool failed = refused(root, CHttpAppReply::text(root, "desc"));
        // A refused reply is not read; it emits false with an empty list.
        emit signal_listAppsInCenterFinish(!failed, failed ? QList<CApplicationDataNew>() : readCentreList(root));
    };
    call.onFailure = [this] { emit signal_listAppsInCenterFinish(false, QList<CApplicationDataNew>()); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::listGroupApplication(const QString &groupId, int parseFlag)
{
    m_groupId = groupId;
    // Both values are kept for the handler. readGroup needs the flag only when the reply arrives,
    // and a second call on this worker would overwrite both.
    m_parseFlag = parseFlag;
    CHttpCallData call = describe(QStringLiteral("listGroupApplicationFinish"),
                                  CUrlInfo::getApplicationCenterListGroupUrl(), Pattern::SignOn, true);
    call.form.add(QStringLiteral("groupId"), groupId);
    call.onJson = [this](const Json::Value &root) {
        // A refusal answers with the stored group id and an empty record, never with a partial
        // read.
        if (refusedWithBody(root))
            emit signal_listGroupApplicationFinish(false, m_groupId, CApplicationDataNew());
        else
            emit signal_listGroupApplicationFinish(true, m_groupId, readGroup(root, m_knownApps, m_parseFlag));
    };
    call.onFailure = [this] { emit signal_listGroupApplicationFinish(false, m_groupId, CApplicationDataNew()); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::listGroupTreeApplication(const QString &groupId)
{
    m_groupId = groupId;
    CHttpCallData call = describe(QStringLiteral("listGroupTreeApplicationFinish"),
                                  CUrlInfo::getApplicationCenterListGroupTreeUrl(), Pattern::SignOn, true);
    call.form.add(QStringLiteral("groupId"), groupId);
    call.onJson = [this](const Json::Value &root) {
        const bool failed = refusedWithBody(root);
        emit signal_listGroupTreeApplicationFinish(!failed, m_groupId,
                                                   failed ? QList<CApplicationDataNew>() : readGroupTree(root, m_groupId));
    };
    call.onFailure = [this] {
        emit signal_listGroupTreeApplicationFinish(false, m_groupId, QList<CApplicationDataNew>());
    };
    m_call->send(call);
}

void CHttpApplicationOperationNew::checkWorkBenchStatus(const QString &version)
{
    CHttpCallData call = describe(QStringLiteral("checkWorkBenchStatusFinish"),
                                  CUrlInfo::getApplicationCenterCheckStatusUrl(), Pattern::SignOn, true);
    call.form.add(QStringLiteral("version"), version);
    call.onJson = [this](const Json::Value &root) {
        // needUpdate is read before the refusal is recorded. readNeedUpdate already returns false
        // for a refused reply, so the recording never changes the answer.
        const bool needUpdate = readNeedUpdate(root);
        refusedWithBody(root);
        emit signal_applicationStatusFinish(needUpdate);
    };
    call.onFailure = [this] { emit signal_applicationStatusFinish(false); };
    m_call->send(call);
}

void CHttpApplicationOperationNew::submitIappStatLogger(const QString &appCode, const QString &clientSource)
{
    CHttpCallData call = describe(QStringLiteral("submitIappStatLogger"), CUrlInfo::getSubmitIappStatLoggerUrl(),
                                  Pattern::SignOn, true);
    // A statistic is worth no wait of its own: the session's time-out ends it.
    call.timeoutForm = CHttpCallData::NoTimer;
    // The form carries the application code and the caller's source text as given.
    call.form.add(QStringLiteral("appCode"), appCode).add(QStringLiteral("clientSource"), clientSource);
    // With no onFailure and no signal of its own, a refusal leaves a trace only through the
    // recorded error.
    call.onJson = [this](const Json::Value &root) { refusedWithBody(root); };
    m_call->send(call);
}

QStringList CHttpApplicationOperationNew::readAddedGroups(const Json::Value &root)
{
    // The groups the application landed in, outermost first; the chain ends
    // at the first child that names no group.
    const Json::Value &group = root["groupInfo"];
    // The outer group is always listed, so an absent groupInfo yields one empty id. For example,
    // {groupId:g1, child:{groupId:g2, child:{}}} yields [g1, g2]: the empty innermost child names
    // no group and ends the walk.
    QStringList ids{ CHttpAppReply::text(group, "groupId") };
    for (const Json::Value *child = &group["child"]; child->isObject() && child->isMember("groupId");
         child = &(*child)["child"])
        ids << CHttpAppReply::text(*child, "groupId");
    return ids;
}

CApplicationDataNew CHttpApplicationOperationNew::readApplicationInfo(const Json::Value &root)
{
    // The same detail as the older API, plus isAdd; the older API's subType is not read here.
    const Json::Value &data = root["data"];
    CApplicationDataNew info;
    CHttpAppReply::readDetail(data, info);
    info.setIsAdded(data["isAdd"].asBool());
    return info;
}

QList<CApplicationDataNew> CHttpApplicationOperationNew::readSearchResult(const Json::Value &root)
{
    QList<CApplicationDataNew> found;
    for (const Json::Value &element : CHttpAppReply::arrayMember(root, "result")) {
        CApplicationDataNew app;
        app.setAppCode(CHttpAppReply::text(element, "appCode"));
        app.setName(CHttpAppReply::text(element, "name"));
        app.setDescription(CHttpAppReply::text(element, "description"));
        app.setPcUrl(CHttpAppReply::text(element, "pcUrl"));
        app.setIcon(CHttpAppReply::text(element, "icon"));
        // isBindService is a boolean here, whereas the detail's bindService is text compared with
        // "true".
        app.setBindService(element["isBindService"].asBool());
        app.setIsAdd(element["isAdd"].asBool());
        // An entry without a code cannot be opened or added.
        if (!app.getAppCode().isEmpty())
            found << app;
    }
    return found;
}

QList<CApplicationDataNew> CHttpApplicationOperationNew::readCentreList(const Json::Value &root)
{
    QList<CApplicationDataNew> centre;
    for (const Json::Value &element : CHttpAppReply::arrayMember(root, "result")) {
        CApplicationDataNew entry;
        // The centre shows no new-version marks.
        entry.parseAppGroupJson(QString(), element, true);
        centre << entry;
    }
    return centre;
}

CApplicationDataNew CHttpApplicationOperationNew::readGroup(const Json::Value &root,
                                                            const CApplicationDataNew::AppMap &knownApps,
                                                            int parseFlag)
{
    const Json::Value &result = root["result"];
    // Unlike the array readers, result must be an object; a null result is passed on to the
    // parser.
    if (!result.isNull() && !result.isObject())
        Json::throwLogicError("result is not an object");
    CApplicationDataNew group;
    group.setStoredApps(knownApps);
    // parseFlag 0 becomes false, and any other value becomes true.
    group.parseAppGroupTreeJson(QString(), result, parseFlag != 0);
    return group;
}

QList<CApplicationDataNew> CHttpApplicationOperationNew::readGroupTree(const Json::Value &root, const QString &groupId)
{
    QList<CApplicationDataNew> tree;
    for (const Json::Value &element : CHttpAppReply::arrayMember(root, "result")) {
        CApplicationDataNew entry;
        // Every tree entry parses with the flag true, whereas readGroup lets the caller choose.
        entry.parseAppGroupTreeJson(QString(), element, true);
        entry.setParentId(groupId);
        tree << entry;
    }
    return tree;
}

bool CHttpApplicationOperationNew::readNeedUpdate(const Json::Value &root)
{
    // Only a reply that says it succeeded can ask for a reload.
    if (!root.isMember("code") || CHttpAppReply::resultCode(root) != 0)
        return false;
    // An absent needUpdate in a successful reply reads as false.
    return root["needUpdate"].asBool();
}

CApplicationDataNew CHttpApplicationOperationNew::readRecommended(const Json::Value &root)
{
    const Json::Value &recommend = root["result"]["recommend"];
    CApplicationDataNew recommended;
    // An absent result or recommend yields a default record rather than an error.
    if (recommend.isNull())
        return recommended;
    if (!recommend.isObject())
        Json::throwLogicError("recommend is not an object");
    recommended.parseAppGroupJson(QString(), recommend, true);
    return recommended;
}

QList<CApplicationDataNew> CHttpApplicationOperationNew::readCommon(const Json::Value &root,
                                                                   const CApplicationDataNew::AppMap &knownApps)
{
    QList<CApplicationDataNew> common;
    // The list sits under result, and an absence at either level gives an empty list.
    for (const Json::Value &element : CHttpAppReply::arrayMember(root["result"], "common")) {
        CApplicationDataNew group;
        group.setStoredApps(knownApps);
        // Every common group starts at HttpAppNewCommonLevel and is parsed with the flag false,
        // after the known-apps map is set.
        group.parseAppGroupLevelJson(HttpAppNewCommonLevel, QString(), element, false);
        common << group;
    }
    return common;
}
