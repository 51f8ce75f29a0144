/*
 * Key tables mapping each chat body record's fields to short JSON keys, with BodyKey flags, plus
 * the hand-written readers and writers. Each table is a function-local static, built once on the
 * first call. Records whose fromJson and toJson are not written out here are given
 * BODY_JSON_FUNCTIONS. Plain text passes through unchanged. Rich text is read and written by hand
 * because its pictures nest inside it.
 */
#include "ChatBodyData.h"

using namespace BodyKey;

// Font text and rich text share their first seven keys.
template <class Record>
CBodyKeys<Record> fontKeys()
{
    // A single template keeps the keys and flags of both font records identical, so a change here
    // alters both formats.
    return { { "t", &Record::text },
             { "ff", &Record::fontFamily, OmitEmpty },
             { "fs", &Record::fontSize, OmitEmpty },
             { "cl", &Record::color, OmitEmpty },
             { "fw", &Record::fontWeight, OmitEmpty },
             { "st", &Record::fontStyle, OmitEmpty },
             { "td", &Record::textDecoration, OmitEmpty } };
}

bool TextBodyData::fromJson(const QString &body)
{
    // The body is the text itself, so any string, the empty one included, is accepted.
    text = body;
    return true;
}

const CBodyKeys<FontTextBodyData> &FontTextBodyData::keys()
{
    // A function-local static is initialised once, and that initialisation is thread-safe under
    // C++11.
    static const CBodyKeys<FontTextBodyData> keys = fontKeys<FontTextBodyData>();
    return keys;
}
BODY_JSON_FUNCTIONS(FontTextBodyData)

const CBodyKeys<PictureBodyData> &PictureBodyData::keys()
{
    // These keys differ from elementKeys only in the flag on "sz". toJson writes rich-text
    // pictures with these keys and fromJson reads them back with elementKeys, so the two tables
    // must stay in step.
    static const CBodyKeys<PictureBodyData> keys { { "id", &PictureBodyData::id },
                                                   { "fid", &PictureBodyData::fileId },
                                                   { "sz", &PictureBodyData::size, IntegerOnly },
                                                   { "w", &PictureBodyData::width },
                                                   { "h", &PictureBodyData::height } };
    return keys;
}

// Inside a rich text the size is read like any other number.
const CBodyKeys<PictureBodyData> &PictureBodyData::elementKeys()
{
    static const CBodyKeys<PictureBodyData> keys { { "id", &PictureBodyData::id },
                                                   { "fid", &PictureBodyData::fileId },
                                                   { "sz", &PictureBodyData::size },
                                                   { "w", &PictureBodyData::width },
                                                   { "h", &PictureBodyData::height } };
    return keys;
}
BODY_JSON_FUNCTIONS(PictureBodyData)

const CBodyKeys<RichTextBodyData> &RichTextBodyData::keys()
{
    static const CBodyKeys<RichTextBodyData> keys = fontKeys<RichTextBodyData>();
    return keys;
}

bool RichTextBodyData::fromJson(const QString &body)
{
    // The key table fills the seven font members; the lambda then reads "img" from the same parsed
    // root.
    return CBodyJson::fromJson(body, *this, keys(), [](const Json::Value &root, RichTextBodyData &rich) {
        return CBodyJson::forEachElement(root, "img", [&rich](const Json::Value &element) {
            PictureBodyData picture;
            // A picture that fails to read is not appended, and its false is passed back to
            // forEachElement.
            if (!CBodyJson::read(element, picture, PictureBodyData::elementKeys()))
                return false;
            rich.pictures.append(picture);
            return true;
        });
    });
}

QString RichTextBodyData::toJson() const
{
    // The list is null when there are no pictures; the chat plug-ins expect that.
    const auto images = [this](CJsonCompactWriter &json) {
        // Pictures are written with the standalone picture keys, IntegerOnly flag included.
        CBodyJson::writeList(json, pictures, PictureBodyData::keys());
    };
    CJsonCompactWriter json;
    // "img" is written through its named writer, alongside the table's keys.
    CBodyJson::writeObject(json, *this, keys(), { { "img", images } });
    return json.toString();
}

const CBodyKeys<LocationBodyData> &LocationBodyData::keys()
{
    // Latitude and longitude are doubles, unlike the integer sizes of the file bodies.
    static const CBodyKeys<LocationBodyData> keys { { "la", &LocationBodyData::latitude },
                                                    { "lo", &LocationBodyData::longitude },
                                                    { "ad", &LocationBodyData::address } };
    return keys;
}
BODY_JSON_FUNCTIONS(LocationBodyData)

const CBodyKeys<VideoBodyData> &VideoBodyData::keys()
{
    // "sz" and "psz" map to qint64 members, while "du" and "ro" map to int members flagged Wide.
    static const CBodyKeys<VideoBodyData> keys { { "id", &VideoBodyData::id },
                                                 { "n", &VideoBodyData::name },
                                                 { "sz", &VideoBodyData::size },
                                                 { "du", &VideoBodyData::duration, Wide },
                                                 { "ro", &VideoBodyData::rotation, Wide },
                                                 { "pid", &VideoBodyData::pictureId },
                                                 { "pn", &VideoBodyData::pictureName },
                                                 { "psz", &VideoBodyData::pictureSize } };
    return keys;
}
BODY_JSON_FUNCTIONS(VideoBodyData)

const CBodyKeys<VoiceBodyData> &VoiceBodyData::keys()
{
    static const CBodyKeys<VoiceBodyData> keys { { "id", &VoiceBodyData::id },
                                                 { "n", &VoiceBodyData::name },
                                                 { "sz", &VoiceBodyData::size, NoRead },
                                                 { "du", &VoiceBodyData::duration, Wide } };
    return keys;
}
BODY_JSON_FUNCTIONS(VoiceBodyData)

const CBodyKeys<FileBodyData> &FileBodyData::keys()
{
    // The same three-key shape serves message types 21, 22 and 23.
    static const CBodyKeys<FileBodyData> keys { { "id", &FileBodyData::id },
                                                { "n", &FileBodyData::name },
                                                { "sz", &FileBodyData::size } };
    return keys;
}
BODY_JSON_FUNCTIONS(FileBodyData)

const CBodyKeys<FileReceiptBodyData> &FileReceiptBodyData::keys()
{
    // This matches FileBodyData except that the id is under "fid" rather than "id", so the two
    // bodies do not read each other.
    static const CBodyKeys<FileReceiptBodyData> keys { { "fid", &FileReceiptBodyData::fileId },
                                                       { "n", &FileReceiptBodyData::name },
                                                       { "sz", &FileReceiptBodyData::size } };
    return keys;
}
BODY_JSON_FUNCTIONS(FileReceiptBodyData)

const CBodyKeys<ContactCardBodyData> &ContactCardBodyData::keys()
{
    // Here "fid" holds the avatar's picture name, not a file id as in the picture bodies.
    static const CBodyKeys<ContactCardBodyData> keys { { "fid", &ContactCardBodyData::avatar },
                                                       { "sys", &ContactCardBodyData::builtInAvatar, Wide },
                                                       { "uid", &ContactCardBodyData::userId },
                                                       { "n", &ContactCardBodyData::name },
                                                       { "ec", &ContactCardBodyData::employeeCode } };
    return keys;
}
BODY_JSON_FUNCTIONS(ContactCardBodyData)

const CBodyKeys<ServiceCardBodyData> &ServiceCardBodyData::keys()
{
    // Here "t" holds the card's title, not font text.
    static const CBodyKeys<ServiceCardBodyData> keys { { "fid", &ServiceCardBodyData::fileId },
                                                       { "sc", &ServiceCardBodyData::serviceCode },
                                                       { "t", &ServiceCardBodyData::title } };
    return keys;
}
BODY_JSON_FUNCTIONS(ServiceCardBodyData)
