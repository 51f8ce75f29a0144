// Feeds arbitrary bytes, as a reply body, through the reading every API
// worker shares into each reader of the three application workers: the
// workbench API's, the list refresh's and the subscription API's. Besides
// crashes and sanitizer reports it checks what their callers rely on:
// - no exception leaves the shared reading, whatever the body holds;
// - search and list entries always have a code;
// - an added application lies in at least one group (named or empty);
// - the entries of a group tree lie under the group asked for, and the
//   common groups of the workbench start at its first level;
// - only a reply that says it succeeded asks for a reload.
#include "CHttpApiCall.h"
#include "CHttpAppReply.h"
#include "CHttpApplicationOperation.h"
#include "CHttpApplicationOperationNew.h"
#include "CHttpApplicationRefresh.h"
#include "FuzzCheck.h"

#include <jsoncpp/json/json.h>

#include <functional>

namespace {

using FuzzCheck::require;

const char FuzzAppGroupId[] = "asked";

template <class Record>
void requireCodes(const QList<Record> &records, const char *what)
{
    for (const Record &record : records)
        require(!record.getAppCode().isEmpty(), what, record.getName());
}

// Each reader alone, so that one reader's refusal of a body does not keep
// the others from it.
void readAddedGroups(const Json::Value &root)
{
    require(root.isObject(), "accepted body is no object", QString());
    require(!CHttpApplicationOperationNew::readAddedGroups(root).isEmpty(), "added application in no group",
            QString());
}

void readWorkbenchLists(const Json::Value &root)
{
    requireCodes(CHttpApplicationOperationNew::readSearchResult(root), "search entry without a code");
}

void readGroupTree(const Json::Value &root)
{
    for (const CApplicationDataNew &entry :
         CHttpApplicationOperationNew::readGroupTree(root, QLatin1String(FuzzAppGroupId)))
        require(entry.getParentId() == QLatin1String(FuzzAppGroupId), "tree entry outside its group",
                entry.getAppCode());
}

void readNeedUpdate(const Json::Value &root)
{
    if (CHttpApplicationOperationNew::readNeedUpdate(root))
        require(root.isMember("code") && CHttpAppReply::resultCode(root) == 0, "reload asked by a refusal",
                QString());
}

void readCommon(const Json::Value &root)
{
    for (const CApplicationDataNew &group : CHttpApplicationOperationNew::readCommon(root, {})) {
        if (group.getGroupType() == 1)
            require(group.getPcLevel() == 1, "common group not at the first level", group.getAppCode());
    }
}

void readRefresh(const Json::Value &root)
{
    requireCodes(CHttpApplicationRefresh::readApplicationList(root), "list entry without a code");
}

void readMyApplications(const Json::Value &root)
{
    const QList<CApplicationData> first = CHttpApplicationOperation::readMyApplications(root, {});
    CApplicationData::AppMap known;
    for (const CApplicationData &app : first)
        known.insert(app.getAppCode(), app);
    // Read again against what the first read gave, as the next start does.
    require(CHttpApplicationOperation::readMyApplications(root, known).size() == first.size(),
            "my applications read differently twice", QString::number(first.size()));
}

const std::function<void(const Json::Value &)> FuzzAppReaders[] = {
    readAddedGroups,
    readWorkbenchLists,
    readGroupTree,
    readNeedUpdate,
    readCommon,
    readRefresh,
    readMyApplications,
    [](const Json::Value &root) { CHttpApplicationOperationNew::readApplicationInfo(root); },
    [](const Json::Value &root) { CHttpApplicationOperationNew::readCentreList(root); },
    [](const Json::Value &root) { CHttpApplicationOperationNew::readGroup(root, {}, 0); },
    [](const Json::Value &root) { CHttpApplicationOperationNew::readRecommended(root); },
    [](const Json::Value &root) { CHttpApplicationOperation::readApplicationInfo(root); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    for (const auto &reader : FuzzAppReaders)
        CHttpApiCall::readJsonReply(body, reader);
    return 0;
}
