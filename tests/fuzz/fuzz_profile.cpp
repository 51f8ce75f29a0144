// Feeds arbitrary bytes to the readers of the profile API's replies. The
// first byte picks the reader ('A' the card, 'B' the labels, 'C' the e-mail
// text), the rest is the reply. Besides crashes and sanitizer reports it
// checks what the contact windows rely on:
// - a card reads alike every time (the reader keeps no state) and a reply
//   that holds no card is never read as one;
// - every label id of a giver's group has a text, and the groups hold one
//   id per label read.
#include "CJsonText.h"
#include "CProfileJsonReader.h"
#include "FuzzCheck.h"

#include <jsoncpp/json/json.h>

namespace {

using FuzzCheck::require;

const QString FuzzProfileCompany = QStringLiteral("C100");

QString fuzzProfileCardText(const VcardInfo &card)
{
    return QStringList{ card.getUserId(), card.getNickName(), card.getDepartment(), card.getSex(),
                        card.getPhotoPath(), card.getIsEmployee() ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(card.getVersion()), QString::number(card.getFullVersion()) }
        .join(QLatin1Char('|'));
}

void readCard(const QString &text)
{
    Json::Value root;
    if (!CJsonText::parse(text, root))
        return;
    int code = 0;
    if (CProfileJsonReader::readCode(root, code))
        require(root["code"].isInt(), "code read from a value that is no int", text);
    const Json::Value &data = root.isObject() ? root["data"] : root;
    VcardInfo first;
    VcardInfo second;
    const bool read = CProfileJsonReader::readCard(data, FuzzProfileCompany, first);
    require(read == CProfileJsonReader::readCard(data, FuzzProfileCompany, second), "card read once only", text);
    require(!(read && CProfileJsonReader::isEmptyCard(data)), "empty card read as a card", text);
    if (read)
        require(fuzzProfileCardText(first) == fuzzProfileCardText(second), "card reads otherwise", text);
}

void readLabels(const QString &text)
{
    Json::Value root;
    if (!CJsonText::parse(text, root))
        return;
    LabelNames names;
    LabelGroups groups;
    if (!CProfileJsonReader::readLabels(root, names, groups))
        return;
    int grouped = 0;
    for (const QStringList &ids : groups) {
        grouped += ids.size();
        for (const QString &id : ids)
            require(names.contains(id), "grouped label without a text", text);
    }
    const Json::Value &labels = root.isObject() ? root["labels"] : Json::Value();
    require(grouped == int(labels.size()), "groups do not hold every label", text);
}

void readEmails(const QString &text)
{
    Json::Value root;
    if (!CJsonText::parse(text, root))
        return;
    QString emails;
    CProfileJsonReader::readEmails(root, emails);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static void (*const readers[])(const QString &) = { readCard, readLabels, readEmails };
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
