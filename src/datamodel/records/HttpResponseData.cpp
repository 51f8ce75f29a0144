/*
 * Builds file-transfer results. answering copies the request's id and echo fields, and fromJson
 * then fills the server's reply onto that record. The reply's "data" object and its top-level keys
 * are read through tables that pair each key with a setter, and isVrell picks which top-level
 * table applies.
 */
#include "HttpResponseData.h"

#include "CJsonField.h"
#include "CJsonText.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("HttpResponseData", HttpResponseData)

namespace {

struct TextMember
{
    // A key of the reply paired with the setter that stores its text.
    const char *key;
    void (HttpResponseData::*set)(const QString &);
};

// In reading order; "needUpload" fills two members.
const TextMember kDataMembers[] = {
    { "needUpload", &HttpResponseData::setNeedUpload },
    { "uploadUrl", &HttpResponseData::setUploadUrl },
    { "userId", &HttpResponseData::setUserId },
    { "fileId", &HttpResponseData::setObjectFileId },
    { "folderId", &HttpResponseData::setFolderId },
    { "fileUrl", &HttpResponseData::setFileUrl },
    { "url", &HttpResponseData::setDataUrl },
    { "range", &HttpResponseData::setRange },
    { "needUpload", &HttpResponseData::setNeedUploadCopy },
    { "uploadIp", &HttpResponseData::setUploadIp },
    { "requestId", &HttpResponseData::setDataRequestId },
    { "tolkAccessKeyId", &HttpResponseData::setDataTolkAccessKeyId },
    { "callbackUri", &HttpResponseData::setCallbackUri },
    { "bucketName", &HttpResponseData::setBucketName },
};

const TextMember kVrellMembers[] = {
    { "authorization", &HttpResponseData::setAuthorization },
    { "date", &HttpResponseData::setDate },
};

const TextMember kPlainMembers[] = {
    { "tolkAccessKeyId", &HttpResponseData::setTolkAccessKeyId },
    { "callbackuri", &HttpResponseData::setCallbackuri },
};

template <size_t N>
void readTexts(HttpResponseData &record, const Json::Value &object, const TextMember (&members)[N])
{
    // Calls every setter in table order, so a repeated key sets each of its members.
    for (const TextMember &member : members)
        (record.*member.set)(CJsonField::text(object, member.key));
}

} // namespace

HttpResponseData HttpResponseData::answering(const HttpRequestData &request)
{
    HttpResponseData result;
    result.setId(request.getId());
    result.setEchoNumber(request.getEchoNumber());
    result.setEchoText(request.getEchoText());
    return result;
}

HttpResponseData HttpResponseData::fromJson(const QString &reply)
{
    Json::Value root;
    if (!CJsonText::parse(reply, root))
        return *this;
    const Json::Value &data = CJsonField::member(root, "data");
    // A "data" value that is not an object skips the data table, so those members stay unchanged.
    if (data.isObject())
        readTexts(*this, data, kDataMembers);
    code = CJsonField::toInt(root, "code");
    requestId = CJsonField::text(root, "requestId");
    url = CJsonField::text(root, "url");
    isVrell = CJsonField::toBool(root, "isVrell");
    // A true isVrell reads the authorization and date keys; otherwise the access key id and the
    // callback address are read instead.
    if (isVrell)
        readTexts(*this, root, kVrellMembers);
    else
        readTexts(*this, root, kPlainMembers);
    return *this;
}
