#include "CombinedMessageData.h"

namespace {

constexpr int kPreviewCount = 4;

const QString &pictureWord()
{
    static const QString word = QStringLiteral("[图片]");
    return word;
}

// The "t" of a font or rich-text body; empty when the body does not parse.
QString bodyText(const QString &body)
{
    Json::Value root;
    return CBodyJson::parseBody(body, root) ? CJsonField::text(root, "t") : QString();
}

QString previewText(const SubMessageData &message)
{
    switch (message.getSubType()) {
    case 2:
        return bodyText(message.getBody());
    case 3:
        return pictureWord();
    case 4:
        return bodyText(message.getBody()).replace(QLatin1String("{@img}"), pictureWord());
    default:
        return message.getBody();
    }
}

} // namespace

const CBodyKeys<SubMessageData> &SubMessageData::keys()
{
    using namespace BodyKey;
    static const CBodyKeys<SubMessageData> keys { { "ctr", &SubMessageData::senderId },
                                                  { "ctrNn", &SubMessageData::senderNick, Escaped },
                                                  { "subtp", &SubMessageData::subType },
                                                  { "ct", &SubMessageData::time },
                                                  { "bd", &SubMessageData::body } };
    return keys;
}

const CBodyKeys<CombinedMessageData> &CombinedMessageData::keys()
{
    static const CBodyKeys<CombinedMessageData> keys { { "tt", &CombinedMessageData::title,
                                                         BodyKey::Escaped } };
    return keys;
}

void CombinedMessageData::fromJson(const QString &body)
{
    CBodyJson::fromJson(body, *this, keys(), [](const Json::Value &root, CombinedMessageData &combined) {
        QStringList pictureIds;
        const bool read = CBodyJson::forEachElement(root, "subMsgs", [&](const Json::Value &element) {
            SubMessageData message;
            if (!CBodyJson::read(element, message, SubMessageData::keys()))
                return false;
            collectPictureIds(message, pictureIds);
            combined.subMessages.append(message);
            return true;
        });
        if (read && !pictureIds.isEmpty())
            combined.pictureFileIds = pictureIds;
        return read;
    });
}

// A picture or rich-text body that does not parse, or names no file, adds
// nothing; it is shown as it is.
void CombinedMessageData::collectPictureIds(const SubMessageData &message, QStringList &ids)
{
    if (message.getSubType() != 3 && message.getSubType() != 4)
        return;
    Json::Value body;
    if (!CBodyJson::parseBody(message.getBody(), body))
        return;
    auto collect = [&ids](const Json::Value &picture) {
        const QString fileId = CJsonField::text(picture, "fid");
        if (!fileId.isEmpty())
            ids << fileId;
    };
    if (message.getSubType() == 3) {
        collect(body);
        return;
    }
    const Json::Value &pictures = CJsonField::member(body, "img");
    if (pictures.isArray()) {
        for (const Json::Value &picture : pictures)
            collect(picture);
    }
}

QString CombinedMessageData::toJson() const
{
    Json::Value root = CBodyJson::write(*this, keys());
    // Stays null when there are no messages; the chat plug-ins expect that.
    Json::Value &messages = root["subMsgs"];
    for (const SubMessageData &message : subMessages)
        messages.append(CBodyJson::write(message, SubMessageData::keys()));
    return CJsonText::writeCompact(root);
}

QList<SubMessageData> CombinedMessageData::previewSubMessages() const
{
    QList<SubMessageData> preview = subMessages.mid(0, kPreviewCount);
    for (SubMessageData &message : preview)
        message.setDisplayText(previewText(message));
    return preview;
}
