/*
 * Holds a service message's content and converts it. copyCard cuts one card out of a multi-item
 * message. readDisplayBody fills the record from a JSON body or a "<service>" XML body, falling
 * back to plain text. The service-status writer and reader round-trip the service type, code,
 * business code and status. Every body read ends in makeContentDisplayable, which HTML-escapes the
 * content before replaceDoubleSpaces and linkifyUrls run and line feeds become "<br/>".
 */
#include "ServiceContentData.h"

#include "CDisplayBodyReader.h"
#include "CJsonField.h"
#include "CJsonText.h"
#include "CRecordServices.h"
#include "CServiceXmlReader.h"

ServiceContentData ServiceContentData::copyCard(const ServiceContentData &source, int n)
{
    ServiceContentData card;
    card.sc = source.sc;
    // n counts cards: 0 is the message's own head, and 1 to itemCount() are its items. Out of
    // range, the card carries only the service code, so with three items n = 4 gives a card with
    // just sc set.
    if (n < 0 || n > source.itemCount())
        return card;

    card.type = source.type;
    card.se = source.se;
    // Card 0 takes the head's title, content, picture and the three links.
    if (n == 0) {
        card.title = source.title;
        card.content = source.content;
        card.img = source.img;
        card.hlink = source.hlink;
        card.plink = source.plink;
        card.mlink = source.mlink;
        return card;
    }
    // n - 1 turns the card number into an items index, so card 1 is items[0].
    const ServiceItemData &item = source.items.at(n - 1);
    card.title = item.getTitle();
    card.content = item.getContent();
    card.img = item.getImg();
    card.hlink = item.getHlink();
    card.plink = item.getPlink();
    card.mlink = item.getMlink();
    return card;
}

QString ServiceContentData::toSummaryJson() const
{
    Json::Value summary(Json::objectValue);
    // type is text; toInt turns "2" into 2 and any non-numeric text into 0.
    summary["tp"] = type.toInt();
    summary["t"] = CJsonText::toStd(title);
    summary["c"] = CJsonText::toStd(content);
    summary["img"] = CJsonText::toStd(img);
    summary["hlk"] = CJsonText::toStd(hlink);
    summary["plk"] = CJsonText::toStd(plink);
    summary["mlk"] = CJsonText::toStd(mlink);
    // Readers of the summary expect the writer's final line feed.
    return CJsonText::writeCompact(summary) + QLatin1Char('\n');
}

void ServiceContentData::readDisplayBody(const QString &body)
{
    // Only a leading '{' selects JSON. Everything else, plain text included, goes to the XML path,
    // which falls back to plain text.
    if (body.startsWith(QLatin1Char('{')))
        readJsonBody(body);
    else
        readServiceXml(body);
}

void ServiceContentData::readJsonBody(const QString &body)
{
    Json::Value json;
    // A body that does not parse as JSON is shown whole as plain text, with type "1".
    if (!CJsonText::parse(body, json))
        setPlainText(body);
    else
        CDisplayBodyReader(*this).read(json);
    makeContentDisplayable();
}

void ServiceContentData::readServiceXml(const QString &body)
{
    CServiceXmlReader xml;
    // A body not starting with "<service>" and XML that fails to parse are both shown as plain
    // text.
    if (!body.startsWith(QLatin1String("<service>")) || !xml.parse(body)) {
        setPlainText(body);
        makeContentDisplayable();
        return;
    }
    type = xml.text("type");
    content = xml.text("content");
    // A title already set is kept; the XML title only fills an empty one.
    if (title.isEmpty())
        title = xml.text("title");
    // Type "2" is a link card whose items are appended to any already held. Type "3" is a file
    // with name, object id and duration. Other types keep only type, content and title.
    if (type == QLatin1String("2")) {
        img = xml.text("img");
        label = xml.text("label");
        hlink = xml.text("hlink");
        plink = xml.text("plink");
        mlink = xml.text("mlink");
        items += xml.items();
    } else if (type == QLatin1String("3")) {
        fileName = xml.text("fileName");
        objectId = xml.text("objectId");
        // A missing or non-numeric duration reads as 0.
        duration = xml.text("duration").toInt();
    }
    makeContentDisplayable();
}

QString ServiceContentData::toServiceStatusJson() const
{
    Json::Value root(Json::objectValue);
    root["srvType"] = srvType;
    root["sc"] = CJsonText::toStd(sc);
    if (srvType != 0) {
        root["businessCode"] = CJsonText::toStd(businessCode);
        root["status"] = status;
    }
    return CJsonText::writeStyled(root);
}

void ServiceContentData::readServiceStatus(const QString &json)
{
    // An empty status text means no service: srvType drops to 0, and the other fields keep their
    // values.
    if (json.isEmpty()) {
        srvType = 0;
        return;
    }
    Json::Value root;
    // Unparsable JSON leaves every field unchanged.
    if (!CJsonText::parse(json, root))
        return;
    srvType = CJsonField::toInt(root, "srvType");
    // sc is replaced only when the key is present, as in ServerMessageData's type-1 reading.
    if (!CJsonField::member(root, "sc").isNull())
        sc = CJsonField::text(root, "sc");
    if (srvType != 0) {
        businessCode = CJsonField::text(root, "businessCode");
        status = CJsonField::toInt(root, "status");
    }
}

QString ServiceContentData::statusWord(const QString &number)
{
    // Text that is not a number reads as 0 and, like any number outside 1 to 4, gives an empty
    // word.
    switch (number.toInt()) {
    case 1:
        return QStringLiteral("agreed");
    case 2:
        return QStringLiteral("disagreed");
    case 3:
        return QStringLiteral("rejected");
    case 4:
        return QStringLiteral("approved");
    default:
        return QString();
    }
}

void ServiceContentData::setPlainText(const QString &body)
{
    // Type "1" marks the content as plain text for the display path.
    type = QStringLiteral("1");
    content = body;
}

void ServiceContentData::makeContentDisplayable()
{
    // The content is the peer's text: escape it before any markup of ours.
    QString html = content.toHtmlEscaped();
    CRecordServices::replaceDoubleSpaces(html);
    CRecordServices::linkifyUrls(html, QString());
    // Each line feed becomes "<br/>" followed by the line feed, so the HTML breaks lines while the
    // source keeps them.
    html.replace(QLatin1String("\n"), QLatin1String("<br/>\n"));
    content = html;
}
