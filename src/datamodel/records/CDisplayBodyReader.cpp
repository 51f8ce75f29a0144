/*
 * Dispatches a JSON message body on its "tp" text to one of several readers that copy body members
 * into the ServiceContentData passed at construction. Team notices (types 20 to 37) take a staged
 * path: readKeys copies a per-type key list either into the record, through the getter/setter
 * table, or into m_working. teamText then picks title, sentence and link patterns by comparing
 * record and working values with CRecordServices::myCompanyCode, and applyTeamText expands them
 * with fill, whose placeholders resolve through value(). Keys must be read before the sentence is
 * chosen, since both the choice and the expansion read them.
 */
#include "CDisplayBodyReader.h"

#include "CJsonField.h"
#include "CRecordServices.h"
#include "ServiceContentData.h"

#include <QRegularExpression>

namespace {

using Getter = QString (ServiceContentData::*)() const;
using Setter = void (ServiceContentData::*)(const QString &);

// One entry of the table that lets readKeys and value() reach a record field by its body key name
// through member-function pointers.
struct TeamField
{
    const char *name;
    Getter get;
    Setter set;
};

// Names absent from this table are never set on the record; readKeys keeps them in m_working, and
// value() finds them there.
const TeamField kTeamFields[] = {
    {"uid", &ServiceContentData::getUid, &ServiceContentData::setUid},
    {"nn", &ServiceContentData::getNn, &ServiceContentData::setNn},
    {"cc", &ServiceContentData::getCc, &ServiceContentData::setCc},
    {"cn", &ServiceContentData::getCn, &ServiceContentData::setCn},
    {"vti", &ServiceContentData::getVti, &ServiceContentData::setVti},
    {"vtn", &ServiceContentData::getVtn, &ServiceContentData::setVtn},
    {"cuid", &ServiceContentData::getCuid, &ServiceContentData::setCuid},
    {"cec", &ServiceContentData::getCec, &ServiceContentData::setCec},
    {"cr", &ServiceContentData::getCr, &ServiceContentData::setCr},
    {"ccc", &ServiceContentData::getCcc, &ServiceContentData::setCcc},
    {"ccn", &ServiceContentData::getCcn, &ServiceContentData::setCcn},
};

// Linear search by exact name; returns a pointer into the static table, or nullptr so callers fall
// back to m_working.
const TeamField *teamField(const QString &name)
{
    for (const TeamField &field : kTeamFields) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

// The body keys each notice copies; "key:field" stores a key under another
// field's name, and names that are no field are kept as working texts.
const char *teamKeys(int type)
{
    switch (type) {
    case 20:
        return "uid nn cc cn vti vtn cuid cec cr ccc ccn";
    case 21:
    case 22:
        return "uid nn cc cn vtn cuid ccc";
    case 23:
        return "uid nn cc cn vtn cuid cr ccc ccn";
    case 24:
        // Example: "nn:cr" reads the body member "nn" and stores it through setCr, so this list
        // never writes the record's own nn.
        return "uid nn:cr cc:ccc cn:ccn cec vti vtn";
    case 25:
    case 27:
        return "uid nn cc cn vti vtn";
    case 26:
    case 28:
    case 36:
    case 37:
        return "vti vtn";
    case 34:
        // Here uuid, info, id, ec and mb are not table fields, so they land in m_working for the
        // sentence and link patterns.
        return "vti vtn uid nn cc uuid info id ec mb";
    case 35:
        return "vti vtn cc nn scc snn ec mb sec scn smb";
    default:
        return "vti vtn nn";
    }
}

const char kApply[] = "虚拟团队申请";
const char kInvite[] = "虚拟团队邀请";
const char kNotice[] = "虚拟团队通知";
const char kUpgrade[] = "虚拟团队相关消息，请升级新版本进行查看。";
// Link patterns joined by '^'; those starting with {vti} also replace the team id in
// applyTeamText, and kJoinRequest's {content} takes the sentence just filled.
const char kTeamCompanyUser[] = "{vti}^{ccc}^{uid}";
const char kTeamCompany[] = "{vti}^{ccc}";
const char kJoinRequest[] = "{vti}^{cc}^{uid}^{uuid}^{content}^{info}^{id}";

// Accepts only the canonical decimal form in 20..37: "020" parses to 20, but its round trip gives
// "20", so it is refused and the body falls to readUnknown.
bool isTeamType(const QString &type, int *number)
{
    bool ok = false;
    *number = type.toInt(&ok);
    return ok && *number >= 20 && *number <= 37 && QString::number(*number) == type;
}

} // namespace

CDisplayBodyReader::CDisplayBodyReader(ServiceContentData &content)
    : m_content(content)
{
}

void CDisplayBodyReader::read(const Json::Value &body)
{
    const Json::Value &tp = CJsonField::member(body, "tp");
    // The type may arrive as text or as an integer; any other JSON type leaves the record's
    // previous type in place, and that one then selects the reader below.
    if (tp.isString() || tp.type() == Json::intValue || tp.type() == Json::uintValue)
        m_content.setType(CJsonField::asText(tp));
    const Json::Value &at = CJsonField::member(body, "at");
    if (at.isString())
        m_content.setAt(CJsonField::asText(at));

    const QString type = m_content.getType();
    int teamType = 0;
    if (type == QLatin1String("1")) {
        m_content.setTitle(CJsonField::text(body, "t"));
        m_content.setContent(CJsonField::text(body, "c"));
    } else if (type == QLatin1String("2")) {
        readCard(body);
    } else if (type == QLatin1String("3")) {
        readFileNotice(body);
    } else if (type == QLatin1String("5")) {
        readRequestCard(body);
    } else if (type == QLatin1String("11")) {
        readType11(body);
    } else if (isTeamType(type, &teamType)) {
        readTeamNotice(teamType, body);
    } else {
        readUnknown(body);
    }
}

void CDisplayBodyReader::readCard(const Json::Value &body)
{
    m_content.setTitle(CJsonField::text(body, "t"));
    m_content.setContent(CJsonField::text(body, "c"));
    m_content.setImg(CJsonField::text(body, "img"));
    m_content.setHlink(CJsonField::text(body, "hlk"));
    m_content.setPlink(CJsonField::text(body, "plk"));
    m_content.setMlink(CJsonField::text(body, "mlk"));
    m_content.setLabel(CJsonField::text(body, "lb"));
    readItems(body);
}

void CDisplayBodyReader::readItems(const Json::Value &body)
{
    const Json::Value &items = CJsonField::member(body, "items");
    // A missing or non-array items member leaves the item list untouched.
    if (!items.isArray())
        return;
    // Every element appends one item, in array order.
    for (const Json::Value &element : items) {
        ServiceItemData item;
        item.setTitle(CJsonField::text(element, "t"));
        item.setContent(CJsonField::text(element, "c"));
        item.setImg(CJsonField::text(element, "img"));
        item.setHlink(CJsonField::text(element, "hlk"));
        item.setPlink(CJsonField::text(element, "plk"));
        item.setMlink(CJsonField::text(element, "mlk"));
        m_content.appendItem(item);
    }
}

void CDisplayBodyReader::readFileNotice(const Json::Value &body)
{
    m_content.setFileName(CJsonField::text(body, "fn"));
    m_content.setObjectId(CJsonField::text(body, "obj"));
    m_content.setDuration(CJsonField::toInt(body, "du"));
}

void CDisplayBodyReader::readRequestCard(const Json::Value &body)
{
    m_content.setStatus(3);
    m_content.setTitle(CJsonField::text(body, "t"));
    m_content.setContent(CJsonField::text(body, "c"));
    m_content.setReqId(CJsonField::text(body, "reqId"));
    m_content.setHlink(CJsonField::text(body, "hlk"));
    m_content.setPlink(CJsonField::text(body, "plk"));
    m_content.setMlink(CJsonField::text(body, "mlk"));
}

void CDisplayBodyReader::readType11(const Json::Value &body)
{
    m_content.setS(CJsonField::text(body, "s"));
    m_content.setAk(CJsonField::text(body, "ak"));
    m_content.setRId(CJsonField::text(body, "rId"));
    m_content.setR(CJsonField::text(body, "r"));
}

void CDisplayBodyReader::readTeamNotice(int type, const Json::Value &body)
{
    // Order matters: teamText reads the fields these keys set (ccc, cc, cec) to pick its sentence.
    readTeamKeys(type, body);
    applyTeamText(teamText(type));
    m_content.setFd(false);
}

void CDisplayBodyReader::readUnknown(const Json::Value &body)
{
    // Reads the same keys as the default case of teamKeys, then replaces title and content with
    // the fixed upgrade text.
    readKeys(body, "vti vtn nn");
    m_content.setTitle(QString());
    m_content.setContent(QString::fromUtf8(kUpgrade));
    m_content.setFd(false);
}

void CDisplayBodyReader::readTeamKeys(int type, const Json::Value &body)
{
    readKeys(body, teamKeys(type));
    // au is read as text and then converted; QString::toInt yields 0 when the text is not a
    // number.
    if (type == 24 || type == 34)
        m_content.setAu(CJsonField::text(body, "au").toInt());
    // The enterprise name only names a member of another enterprise.
    if ((type == 34 || type == 35) && !m_content.getCc().isEmpty() && !isMine("cc"))
        readKeys(body, "cn");
}

void CDisplayBodyReader::readKeys(const Json::Value &body, const char *keys)
{
    // Example: "nn:cr" splits into key "nn" and target "cr"; a name without ':' is both key and
    // target, because section 0 and section -1 then match.
    const QStringList names = QString::fromLatin1(keys).split(QLatin1Char(' '));
    for (const QString &name : names) {
        const QString key = name.section(QLatin1Char(':'), 0, 0);
        const QString target = name.section(QLatin1Char(':'), -1);
        const QString text = CJsonField::text(body, key.toLatin1().constData());
        // A repeated target overwrites the earlier value, both in the record and in m_working.
        if (const TeamField *field = teamField(target))
            (m_content.*field->set)(text);
        else
            m_working.insert(target, text);
    }
}

CDisplayBodyReader::TeamText CDisplayBodyReader::teamText(int type)
{
    // Computed once before the switch; together with the record fields set by readTeamKeys, it
    // selects among the variants of each type.
    const bool creatorMine = isMine("ccc");
    switch (type) {
    case 20:
        if (!creatorMine)
            return {kInvite, "{ccn}的{cr}邀请您企业的{nn}加入{vtn}。", kTeamCompanyUser};
        if (m_content.getCec().isEmpty())
            return {kApply, "{cr}申请创建{vtn}。", kTeamCompanyUser};
        return {kApply, "{cr}({cec})申请创建{vtn}。", kTeamCompanyUser};
    case 21:
        if (creatorMine)
            return {nullptr, "您创建{vtn}的申请已经被本企业管理员拒绝。", nullptr};
        return {nullptr, "您邀请{cn}的{nn}加入{vtn}的申请已经被该企业管理员拒绝。", nullptr};
    case 22:
        return {nullptr,
                "您邀请{cn}的{nn}加入{vtn}的申请已经被该企业管理员拒绝。"
                "虚拟团队必须由2个企业以上组成，{vtn}创建失败！",
                nullptr};
    case 23:
        if (!isMine("cc"))
            return {kNotice,
                    "您邀请{cn}的{nn}加入{vtn}的申请已经被该企业管理员审核通过，"
                    "快去通讯录-虚拟团队看看吧。",
                    kTeamCompany};
        if (!creatorMine)
            return {kNotice,
                    "{ccn}的{cr}邀请您加入{vtn}的申请已经被本企业管理员审核通过，"
                    "快去通讯录-虚拟团队看看吧。",
                    kTeamCompany};
        // An empty but non-null link still clears the hlink and stores the content, unlike the
        // null links elsewhere.
        return {nullptr, "您创建{vtn}的申请已经被本企业管理员审核通过。", ""};
    case 24:
        if (!creatorMine)
            return {kInvite, "{ccn}的{cr}邀请您加入{vtn}", kTeamCompanyUser};
        if (m_content.getCec().isEmpty())
            return {kInvite, "{cr}邀请您加入{vtn}", kTeamCompanyUser};
        return {kInvite, "{cr}({cec})邀请您加入{vtn}", kTeamCompanyUser};
    case 25:
        if (m_content.getCcc().isEmpty() || creatorMine)
            return {nullptr, "您邀请{nn}加入{vtn}的申请已经被拒绝。", nullptr};
        return {nullptr, "您邀请{ccn}的{nn}加入{vtn}的申请已经被拒绝。", nullptr};
    case 26:
        return {nullptr, "您已被移出{vtn}", nullptr};
    case 27:
        if (m_content.getCc().isEmpty())
            return {nullptr, "{nn}退出了{vtn}", nullptr};
        return {nullptr, "{cn}的{nn}退出了{vtn}", nullptr};
    case 28:
        return {nullptr, "{vtn}已解散！", nullptr};
    case 29:
        return {kNotice, "您已被{nn}添加到{vtn}虚拟团队，快去通讯录-虚拟团队看看吧。", kTeamCompany};
    case 30:
        return {kNotice, "{nn}同意加入{vtn}，快去通讯录-虚拟团队看看吧。", kTeamCompany};
    case 31:
        return {nullptr, "{nn}已将{vtn}管理权限转移给您。", nullptr};
    case 32:
        return {nullptr, "{nn}已将您设为{vtn}的管理员，您可以去通讯录—虚拟团队添加或删除成员。", nullptr};
    case 33:
        return {nullptr, "{nn}已取消您在{vtn}的管理权限。", nullptr};
    case 34:
        return requestToJoinText();
    case 35:
        return scanToJoinText();
    case 36:
        return {kNotice, "您加入\"{vtn}虚拟团队\"的申请已经审核通过，快去通讯录-虚拟团队去查看吧！", "{vti}"};
    default:
        return {nullptr, "您加入\"{vtn}虚拟团队\"的申请已经被管理员拒绝", nullptr};
    }
}

CDisplayBodyReader::TeamText CDisplayBodyReader::requestToJoinText()
{
    // Three variants: the applicant's company is the user's, another named company, or none; the
    // first shows ec, the others mb.
    if (isMine("cc"))
        return {kApply, "{nn}({ec})申请加入{vtn}", kJoinRequest};
    if (!m_content.getCc().isEmpty())
        return {kApply, "{cn}的{nn}({mb})申请加入{vtn}", kJoinRequest};
    return {kApply, "{nn}({mb})申请加入{vtn}", kJoinRequest};
}

CDisplayBodyReader::TeamText CDisplayBodyReader::scanToJoinText()
{
    // Joiner and sharer are expanded first and stored in m_working, so the outer pattern's
    // {joiner} and {sharer} take already filled text.
    const char *joiner = "{nn}({mb})";
    if (isMine("cc"))
        joiner = "{nn}({ec})";
    else if (!m_content.getCc().isEmpty())
        joiner = "{cn}企业的{nn}({mb})";

    const char *sharer = "{snn}({smb})";
    if (isMine("scc"))
        sharer = value(QStringLiteral("sec")) == CRecordServices::myEmployeeCode() ? "我" : "{snn}({sec})";
    else if (!value(QStringLiteral("scc")).isEmpty())
        sharer = "{scn}企业{snn}({smb})";

    m_working.insert(QStringLiteral("joiner"), fill(joiner));
    m_working.insert(QStringLiteral("sharer"), fill(sharer));
    return {nullptr, "{joiner}通过扫描{sharer}分享的二维码加入\"{vtn}\"虚拟团队", nullptr};
}

void CDisplayBodyReader::applyTeamText(const TeamText &text)
{
    m_content.setTitle(text.title ? QString::fromUtf8(text.title) : QString());
    m_content.setContent(fill(text.content));
    if (!text.link)
        return;
    // The filled content goes into m_working first, so the {content} placeholder of kJoinRequest
    // can pick it up.
    m_working.insert(QStringLiteral("content"), m_content.getContent());
    const QString link = fill(text.link);
    m_content.setHlink(link);
    // A link built from the team id replaces the id as well.
    if (QByteArray(text.link).startsWith("{vti}"))
        m_content.setVti(link);
}

bool CDisplayBodyReader::isMine(const char *name) const
{
    // Reads through value(), so the name may be a record field (cc, ccc) or a working text (scc).
    return value(QString::fromLatin1(name)) == CRecordServices::myCompanyCode();
}

QString CDisplayBodyReader::value(const QString &name) const
{
    // Record fields win over working texts of the same name; a name found in neither gives an
    // empty string.
    if (const TeamField *field = teamField(name))
        return (m_content.*field->get)();
    return m_working.value(name);
}

QString CDisplayBodyReader::fill(const char *pattern) const
{
    // One pass, so braces in the peer's own texts stay as they are.
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    const QString text = QString::fromUtf8(pattern);
    QString result;
    int done = 0;
    // Example: "{cr}x{vtn}" with cr "A" and vtn "T" copies "A", the literal "x", then "T", giving
    // "AxT"; the text between and after matches is copied with midRef.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(done, match.capturedStart() - done);
        result += value(match.captured(1));
        done = match.capturedEnd();
    }
    return result + text.midRef(done);
}
