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
    CBodyJson::fromEitherJson(body, *this, keys(), [](const auto &root, CombinedMessageData &combined) {
        QStringList pictureIds;
        const bool read = CBodyJson::forEachElement(root, "subMsgs", [&](const auto &element) {
            // Read in place; on a failure the whole copy is dropped.
            combined.subMessages.append(SubMessageData());
            SubMessageData &message = combined.subMessages.last();
            if (!CBodyJson::read(element, message, SubMessageData::keys()))
                return false;
            collectPictureIds(message, pictureIds);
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
    const int type = message.getSubType();
    if (type != 3 && type != 4)
        return;
    CBodyJson::withBody(message.getBody(), [&ids, type](const auto &body) {
        auto collect = [&ids](const auto &picture) {
            const QString fileId = CJsonField::text(picture, "fid");
            if (!fileId.isEmpty())
                ids << fileId;
            return true;
        };
        if (type == 3)
            return collect(body);
        // A member "img" that is no array holds no pictures.
        CBodyJson::forEachElement(body, "img", collect);
        return true;
    });
}

QString CombinedMessageData::toJson() const
{
    // The list is null when there are no messages; the chat plug-ins expect that.
    const auto messages = [this](CJsonCompactWriter &json) {
        CBodyJson::writeList(json, subMessages, SubMessageData::keys());
    };
    CJsonCompactWriter json;
    CBodyJson::writeObject(json, *this, keys(), { { "subMsgs", messages } });
    return json.toString();
}

QList<SubMessageData> CombinedMessageData::previewSubMessages() const
{
    QList<SubMessageData> preview = subMessages.mid(0, kPreviewCount);
    for (SubMessageData &message : preview)
        message.setDisplayText(previewText(message));
    return preview;
}
