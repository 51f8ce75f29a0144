/*
 * Loads a fixed set of JSON files into memory once and answers service requests from those copies.
 * While loading, every time field is shifted so that the demo's recorded moment falls on the
 * caller's now. The constructor reads each name in DemoFiles through load, which records an error
 * and stores an empty object for any file that fails. adapted and adaptedObject walk the JSON
 * recursively; the request methods then filter, page or wrap the stored objects, using codeOnly
 * for status-only replies. The only state changed after construction is the set of removed
 * favourites, read and written under m_lock.
 */
#include "CStandInDemoData.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMutexLocker>

#include <algorithm>

// The constructor subtracts this from nowMs; the difference is added to every time field.
const qint64 CStandInDemoData::DemoNowMs = 1746500400000; // 2025-05-06 11:00 +08:00
const QByteArray CStandInDemoData::Placeholder = "@SERVICE@";

namespace {

// Loaded at construction; file() returns an empty object for any other name.
const QStringList DemoFiles{ "applications.json", "appcentre.json", "favorites.json", "reminders.json",
                             "feed.json",         "votes.json",     "voters.json",    "pages.json" };

// The keys whose numbers, or number texts, are times in milliseconds.
bool isTimeKey(const QString &key)
{
    // Matched by key name alone, at any depth. Array elements are visited with an empty key, so a
    // bare number directly inside an array is never shifted.
    static const QSet<QString> keys{ "createTime", "endTime", "create", "subTime", "currentTime" };
    return keys.contains(key);
}

QJsonValue adapted(const QJsonValue &value, const QString &key, qint64 shiftMs);

QJsonObject adaptedObject(const QJsonObject &object, qint64 shiftMs)
{
    QJsonObject result;
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), adapted(it.value(), it.key(), shiftMs));
    return result;
}

// Objects and arrays are rebuilt recursively. Under a time key, a number is shifted as a number
// and a text as text: a shift of 86400000 turns "1746500400000" into "1746586800000". A text that
// is not a number reads as 0 and becomes the shift alone.
QJsonValue adapted(const QJsonValue &value, const QString &key, qint64 shiftMs)
{
    if (value.isObject())
        return adaptedObject(value.toObject(), shiftMs);
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &element : value.toArray())
            array.append(adapted(element, QString(), shiftMs));
        return array;
    }
    if (isTimeKey(key) && value.isDouble())
        return double(qint64(value.toDouble()) + shiftMs);
    if (isTimeKey(key) && value.isString())
        return QString::number(value.toString().toLongLong() + shiftMs);
    return value;
}

// Whether any text inside the value holds the search text.
bool holdsText(const QJsonValue &value, const QString &text)
{
    // Case-insensitive match on any string found at any depth.
    if (value.isString())
        return value.toString().contains(text, Qt::CaseInsensitive);
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::any_of(object.begin(), object.end(), [&text](const QJsonValue &v) { return holdsText(v, text); });
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(), [&text](const QJsonValue &v) { return holdsText(v, text); });
    }
    // Numbers, booleans and nulls never match.
    return false;
}

QJsonObject codeOnly(int code)
{
    return QJsonObject{ { "code", code } };
}

} // namespace

CStandInDemoData::CStandInDemoData(const QString &folder, qint64 nowMs)
    : m_folder(folder)
    , m_shiftMs(nowMs - DemoNowMs)
{
    // m_shiftMs is already set by the initializer list, which load needs. If several files fail,
    // m_error keeps only the last failure.
    for (const QString &name : DemoFiles)
        m_files.insert(name, load(name));
}

QJsonObject CStandInDemoData::load(const QString &name)
{
    QFile file(m_folder + QLatin1Char('/') + name);
    // An unreadable file sets the error and leaves an empty object; isValid turns false, but the
    // other files still load.
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1 cannot be read").arg(file.fileName());
        return QJsonObject();
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    // Valid JSON whose top level is an array also fails here.
    if (!document.isObject()) {
        m_error = QStringLiteral("%1 holds no JSON object: %2").arg(file.fileName(), parse.errorString());
        return QJsonObject();
    }
    return adaptedObject(document.object(), m_shiftMs);
}

QJsonObject CStandInDemoData::file(const QString &name) const
{
    return m_files.value(name);
}

QJsonObject CStandInDemoData::myApplications() const
{
    return file(QStringLiteral("applications.json"));
}

QJsonObject CStandInDemoData::applicationCentre(const QString &name) const
{
    QJsonObject centre = file(QStringLiteral("appcentre.json"));
    QJsonArray found;
    // Keeps matching entries in their order; an empty name keeps the whole list.
    for (const QJsonValue &app : centre.value("result").toArray()) {
        if (app.toObject().value("name").toString().contains(name, Qt::CaseInsensitive))
            found.append(app);
    }
    // Only "result" is replaced; the reply's other fields are returned as the file has them.
    centre.insert("result", found);
    return centre;
}

QJsonObject CStandInDemoData::applicationInfo(const QString &code) const
{
    for (const QJsonValue &app : file(QStringLiteral("appcentre.json")).value("result").toArray()) {
        QJsonObject data = app.toObject();
        if (data.value("appCode").toString() != code)
            continue;
        // Added to the copy: pclevel 3, and bindService as the text "true" or "false" taken from
        // isBindService.
        data.insert("pclevel", 3);
        data.insert("bindService", data.value("isBindService").toBool() ? "true" : "false");
        return QJsonObject{ { "code", 0 }, { "data", data } };
    }
    // An unknown code gets a reply with code 1 and no data.
    return codeOnly(1);
}

QJsonObject CStandInDemoData::favoriteList(int pageNo, int pageSize, const QString &searchText) const
{
    QJsonArray left;
    {
        // The lock covers only the filtering against the removed set; paging below works on the
        // local array.
        QMutexLocker locker(&m_lock);
        for (const QJsonValue &favorite : file(QStringLiteral("favorites.json")).value("favoriteList").toArray()) {
            const QJsonObject entry = favorite.toObject();
            // favoriteCode is a JSON number, truncated to qint64 to match the key that
            // removeFavorite stores.
            if (m_removedFavorites.contains(qint64(entry.value("favoriteCode").toDouble())))
                continue;
            if (searchText.isEmpty() || holdsText(entry.value("content"), searchText))
                left.append(entry);
        }
    }
    QJsonArray page;
    // Pages count from 1; a page below 1 and a size below 1 are both treated as 1. For example,
    // pageNo 2 with pageSize 10 gives entries 10 to 19, and totalCount is the count before paging.
    const int first = std::max(0, pageNo - 1) * std::max(1, pageSize);
    for (int i = first; i < left.size() && i < first + std::max(1, pageSize); ++i)
        page.append(left.at(i));
    return QJsonObject{ { "totalCount", left.size() }, { "favoriteList", page } };
}

QJsonObject CStandInDemoData::removeFavorite(qint64 code)
{
    QMutexLocker locker(&m_lock);
    // Only hides the entry from later lists and leaves the file copy as it is. A repeated or
    // unknown code still answers code 0.
    m_removedFavorites.insert(code);
    return codeOnly(0);
}

QJsonObject CStandInDemoData::reminders() const
{
    return file(QStringLiteral("reminders.json"));
}

QJsonObject CStandInDemoData::status(const QString &statusId) const
{
    for (const QJsonValue &status : file(QStringLiteral("feed.json")).value("statuses").toArray()) {
        // toVariant().toString() compares the _id as text, whether the file holds it as a number
        // or as a text.
        if (status.toObject().value("_id").toVariant().toString() == statusId)
            return status.toObject();
    }
    return QJsonObject();
}

QJsonObject CStandInDemoData::feedStatus(const QString &statusId) const
{
    const QJsonObject found = status(statusId);
    return found.isEmpty() ? codeOnly(1) : QJsonObject{ { "code", 0 }, { "data", found } };
}

QJsonObject CStandInDemoData::feedComments(const QString &statusId) const
{
    const QJsonObject found = status(statusId);
    if (found.isEmpty())
        return codeOnly(1);
    return QJsonObject{ { "code", 0 }, { "data", QJsonObject{ { "comments", found.value("comments") } } } };
}

QJsonObject CStandInDemoData::feedRefresh(const QString &statusIds) const
{
    QJsonArray statuses;
    // Only the part before the first colon of each pair is used, and unknown ids are skipped, so
    // the reply can be shorter than the request.
    for (const QString &pair : statusIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QJsonObject found = status(pair.section(QLatin1Char(':'), 0, 0));
        if (!found.isEmpty())
            statuses.append(found);
    }
    return QJsonObject{ { "code", 0 }, { "data", QJsonObject{ { "statuses", statuses } } } };
}

QByteArray CStandInDemoData::object(const QString &id) const
{
    // Ids are plain names; anything that could leave the folder is unknown.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return QByteArray();
    const QString folder = m_folder + QStringLiteral("/pictures/");
    // Tries the exact id first, then the id with ".png" added.
    for (const QString &name : QStringList{ id, id + QStringLiteral(".png") }) {
        QFile picture(folder + name);
        if (picture.open(QIODevice::ReadOnly))
            return picture.readAll();
    }
    return QByteArray();
}

QByteArray CStandInDemoData::page(const QString &name) const
{
    const QJsonObject page = file(QStringLiteral("pages.json")).value(name).toObject();
    if (page.isEmpty())
        return QByteArray();
    // Title and paragraphs are HTML-escaped, so their texts cannot add markup.
    const QString title = page.value("title").toString().toHtmlEscaped();
    // %1 appears twice, and arg fills both places with the title.
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                  "<style>body{font-family:sans-serif;margin:40px;color:#333}"
                                  "h1{color:#33af56;font-size:22px}</style></head><body><h1>%1</h1>")
                       .arg(title);
    for (const QJsonValue &paragraph : page.value("paragraphs").toArray())
        html += QStringLiteral("<p>%1</p>").arg(paragraph.toString().toHtmlEscaped());
    return (html + QStringLiteral("</body></html>")).toUtf8();
}
