/*
 * Turns already parsed profile replies into values: the envelope code, a filled VcardInfo, label
 * maps and the e-mail text. Each reader checks the JSON shape itself and reports a mismatch as
 * false, so the caller decides what a failure means. readCard reads the card's own company code
 * and sex back while filling, so it must run on one card object from start to end.
 */
#include "CProfileJsonReader.h"

#include "CJsonField.h"
#include "CLogManger.h"
#include "CRecordServices.h"

#include <jsoncpp/json/json.h>

namespace {

// Maps the reply's sex code to the card's text. "0" clears it, "1" and "2" give the two fixed
// texts, and any other code returns current, so an unknown code leaves what the card already held.
QString profileSexText(const QString &code, const QString &current)
{
    if (code == QLatin1String("0"))
        return QString();
    if (code == QLatin1String("1"))
        return QStringLiteral("男");
    if (code == QLatin1String("2"))
        return QStringLiteral("女");
    return current;
}

} // namespace

bool CProfileJsonReader::readCode(const Json::Value &root, int &code)
{
    const Json::Value &value = CJsonField::member(root, "code");
    // isInt takes a whole real within the range too, never a text or a bool.
    if (!value.isInt())
        return false;
    code = value.asInt();
    return true;
}

bool CProfileJsonReader::isEmptyCard(const Json::Value &data)
{
    // A text, a number or a false value is not an empty card here; only null, {} or [] count.
    return data.isNull() || ((data.isObject() || data.isArray()) && data.empty());
}

bool CProfileJsonReader::readCard(const Json::Value &data, const QString &myCompanyCode, VcardInfo &card)
{
    if (!data.isObject() || data.empty())
        return false;
    const auto text = [&data](const char *key) { return CJsonField::text(data, key); };
    card.setUserId(text("userId"));
    card.setCompanyCode(text("companyCode"));
    card.setNickName(text("nickName"));
    // This must follow setNickName, because the pinyin is worked out from the nick name just
    // stored on the card.
    card.setNamePY(CRecordServices::pinyin(card.getNickName()));
    card.setEmployeeCode(text("employeeCode"));
    // A colleague is shown with the unit, someone of another enterprise with
    // the company.
    const bool otherCompany = !card.getCompanyCode().isEmpty() && card.getCompanyCode() != myCompanyCode;
    card.setDepartment(text(otherCompany ? "companyName" : "orgName"));
    card.setDuty(text("duty"));
    card.setMobile(text("mobile"));
    card.setExtension(text("extension"));
    card.setEmail(text("email"));
    card.setLeaderUserId(text("leaderUserId"));
    card.setLeaderName(text("leaderName"));
    // The current sex is passed in so that an unrecognised code keeps the earlier value instead of
    // blanking it.
    card.setSex(profileSexText(text("sex"), card.getSex()));
    card.setLocation(text("location"));
    card.setSign(text("sign"));
    card.setOtherPhone(text("otherPhone"));
    card.setHeadImage(text("photoName"));
    // Only the exact text "0" marks an employee; any other status text marks the contact as
    // departed and is logged.
    card.setIsEmployee(text("status") == QLatin1String("0"));
    if (!card.getIsEmployee())
        LOG_INFO << "根据服务端返回，此联系人已离职。isemployee=" << card.getUserId();
    card.setVersion(CJsonField::toInt(data, "version"));
    card.setFullVersion(CJsonField::toInt(data, "fullVersion"));
    return true;
}

bool CProfileJsonReader::readLabels(const Json::Value &root, LabelNames &names, LabelGroups &groups)
{
    const Json::Value &labels = CJsonField::member(root, "labels");
    if (labels.isNull())
        return true;
    if (!labels.isArray())
        return false;
    // When a later entry is no object, the labels read before it stay in names and groups although
    // false is returned.
    for (const Json::Value &label : labels) {
        if (!label.isObject())
            return false;
        const QString labelId = CJsonField::text(label, "labelId");
        // QMap::insert replaces the text, so with a repeated labelId the last one wins, while the
        // groups append the id again.
        names.insert(labelId, CJsonField::text(label, "label"));
        groups[CJsonField::text(label, "labelForm")].append(labelId);
    }
    return true;
}

bool CProfileJsonReader::readEmails(const Json::Value &root, QString &emails)
{
    const Json::Value &data = CJsonField::member(root, "data");
    // Null is not refused here, so a reply without "data" gives whatever asText makes of null.
    if (data.isObject() || data.isArray())
        return false;
    emails = CJsonField::asText(data);
    return true;
}
