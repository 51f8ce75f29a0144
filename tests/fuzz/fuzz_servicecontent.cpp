// Feeds arbitrary bytes to the readers of a message's display content: the
// body dispatcher (JSON or service XML), the JSON and the XML reader on
// their own, the service status JSON and the status words. The first byte
// picks the reader. Besides crashes and sanitizer reports it checks what
// the readers promise the chat views:
// - the peer's text never becomes markup: the content holds no tag but the
//   line breaks and links the reader adds;
// - fields the body does not name keep their values, and sub-items are
//   appended after those already held;
// - the summary JSON and the copied cards carry the card that was read;
// - a status written and read again is the same status.
// The signed-in user's codes are fixed, so the notices addressed to the
// user's own enterprise are reached as well.
#include "CJsonField.h"
#include "CJsonText.h"
#include "CRecordServices.h"
#include "CommonFun.h"
#include "FuzzCheck.h"
#include "ServiceContentData.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

using FuzzCheck::require;

const char kMyCompany[] = "C42";
const char kMyEmployee[] = "E7";

// Text as it comes back from UTF-8, which is how the summary carries it
// (NULs included, which the QByteArray overload of fromUtf8 would cut).
QString throughUtf8(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return QString::fromUtf8(utf8.constData(), utf8.size());
}

bool holdsOnlyOwnMarkup(const QString &content)
{
    static const QRegularExpression ownMarkup(
        QStringLiteral("<br/>|</a>|<a onfocus='this\\.blur\\(\\)' href='web://urllink//[^'<>]*' target='_blank' >"));
    QString rest = content;
    rest.remove(ownMarkup);
    return !rest.contains(QLatin1Char('<')) && !rest.contains(QLatin1Char('>'));
}

void checkSummary(const ServiceContentData &card)
{
    const QString summary = card.toSummaryJson();
    Json::Value root;
    require(CJsonText::parse(summary, root) && root.isObject(), "summary is no JSON object", summary);
    require(CJsonField::text(root, "t") == throughUtf8(card.getTitle()), "summary loses the title", summary);
    require(CJsonField::text(root, "c") == throughUtf8(card.getContent()), "summary loses the content", summary);
    require(CJsonField::toInt(root, "tp") == card.getType().toInt(), "summary changes the type", summary);
}

void checkCopies(const ServiceContentData &card)
{
    const int count = card.itemCount();
    for (int n = 0; n <= count + 1; ++n) {
        const ServiceContentData copy = ServiceContentData::copyCard(card, n);
        require(copy.getSc() == card.getSc(), "copied card loses the service code", card.getSc());
        if (n > count) {
            require(copy.getTitle().isEmpty() && copy.getType().isEmpty(), "copy beyond the items is not empty",
                    copy.getTitle());
            continue;
        }
        const QString title = n == 0 ? card.getTitle() : card.getItems().at(n - 1).getTitle();
        require(copy.getTitle() == title && copy.getType() == card.getType(), "copied card has another title",
                copy.getTitle());
    }
}

// A record that already holds a service status, a title and a sub-item,
// as a chat message's content does when a second body is read into it.
ServiceContentData heldContent()
{
    ServiceContentData held;
    held.setSc(QStringLiteral("held-sc"));
    held.setSrvType(2);
    held.setBusinessCode(QStringLiteral("held-bc"));
    ServiceItemData item;
    item.setTitle(QStringLiteral("held item"));
    held.appendItem(item);
    return held;
}

template <class Read>
void readBody(const QString &body, Read read)
{
    ServiceContentData fresh;
    (fresh.*read)(body);
    require(holdsOnlyOwnMarkup(fresh.getContent()), "peer text became markup", fresh.getContent());
    checkSummary(fresh);
    checkCopies(fresh);

    ServiceContentData held = heldContent();
    (held.*read)(body);
    require(held.itemCount() == 1 + fresh.itemCount(), "sub-items not appended", body);
    require(held.getItems().first().getTitle() == QLatin1String("held item"), "held sub-item changed", body);
    require(held.getSc() == QLatin1String("held-sc") && held.getSrvType() == 2
                && held.getBusinessCode() == QLatin1String("held-bc"),
            "a field the body does not name changed", body);
}

void readDisplayBody(const QString &body)
{
    readBody(body, &ServiceContentData::readDisplayBody);
}

void readJsonBody(const QString &body)
{
    readBody(body, &ServiceContentData::readJsonBody);
}

void readServiceXml(const QString &body)
{
    readBody(body, &ServiceContentData::readServiceXml);
}

void readStatus(const QString &json)
{
    ServiceContentData status;
    status.readServiceStatus(json);
    const QString written = status.toServiceStatusJson();
    ServiceContentData again;
    again.readServiceStatus(written);
    require(again.getSrvType() == status.getSrvType() && again.getSc() == throughUtf8(status.getSc()),
            "written status reads back otherwise", written);
    if (status.getSrvType() != 0) {
        require(again.getBusinessCode() == throughUtf8(status.getBusinessCode())
                    && again.getStatus() == status.getStatus(),
                "written business status reads back otherwise", written);
    }
}

void readStatusWord(const QString &number)
{
    static const QStringList words = {QString(), QStringLiteral("agreed"), QStringLiteral("disagreed"),
                                      QStringLiteral("rejected"), QStringLiteral("approved")};
    const int value = number.toInt();
    const QString expected = value >= 1 && value <= 4 ? words.at(value) : QString();
    require(ServiceContentData::statusWord(number) == expected, "wrong status word", number);
}

using Reader = void (*)(const QString &);

const Reader kReaders[] = {
    readDisplayBody, readJsonBody, readServiceXml, readStatus, readStatusWord,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    CRecordServices::Functions services;
    services.myCompanyCode = [] { return QString::fromLatin1(kMyCompany); };
    services.myEmployeeCode = [] { return QString::fromLatin1(kMyEmployee); };
    services.linkifyUrls = &CommonFun::linkifyUrls;
    services.replaceDoubleSpaces = &CommonFun::replaceDoubleSpaces;
    CRecordServices::install(services);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCheck::readWithChosen(kReaders, data, size);
    return 0;
}
