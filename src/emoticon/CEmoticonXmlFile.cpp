/*
 * Implements the reads and rewrites of an emoticon XML file with QDomDocument. A change loads the
 * file, or starts from the empty document when no file exists. It then edits the root's children
 * and ends in save. The anonymous helpers convert one "emoticon" element to and from
 * EmoticonEntryData and build the empty document that create and loadOrCreate share.
 */
#include "CEmoticonXmlFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

const char kEmoticonXmlRoot[] = "emoticons";
const char kEmoticonXmlEntry[] = "emoticon";

EmoticonEntryData emoticonEntryOf(const QDomElement &element)
{
    EmoticonEntryData entry;
    // Unknown child tags are skipped. A tag that repeats overwrites the earlier value, and a
    // missing tag leaves its field default.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("image"))
            entry.image = child.text();
        else if (tag == QLatin1String("showimage"))
            entry.showimage = child.text();
        else if (tag == QLatin1String("shortcut"))
            entry.shortcut = child.text();
        else if (tag == QLatin1String("explain"))
            entry.explain = child.text();
    }
    return entry;
}

QDomElement emoticonElementOf(QDomDocument &document, const EmoticonEntryData &entry)
{
    QDomElement element = document.createElement(QLatin1String(kEmoticonXmlEntry));
    // The children are written in this fixed order, whatever order the file was read in. The pairs
    // refer to the entry's strings, which outlive the loop.
    const std::pair<const char *, const QString &> children[] = {
        {"explain", entry.explain}, {"image", entry.image}, {"shortcut", entry.shortcut},
        {"showimage", entry.showimage}};
    for (const auto &child : children) {
        QDomElement node = document.createElement(QLatin1String(child.first));
        node.appendChild(document.createTextNode(child.second));
        element.appendChild(node);
    }
    return element;
}

QDomDocument emptyEmoticonDocument()
{
    QDomDocument document;
    // The declaration goes in as the first node, so it comes before the root when saved.
    document.appendChild(
        document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    document.appendChild(document.createElement(QLatin1String(kEmoticonXmlRoot)));
    return document;
}

} // namespace

bool CEmoticonXmlFile::parse(const QByteArray &text, QList<EmoticonEntryData> *entries)
{
    QDomDocument document;
    // The second argument turns on namespace processing for the parse.
    if (!document.setContent(text, true))
        return false;
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return false;
    // Cleared only after the parse succeeds, so a failed parse leaves the caller's list as it was.
    entries->clear();
    // Every child element becomes an entry, whatever its tag name.
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement())
        entries->append(emoticonEntryOf(element));
    return true;
}

bool CEmoticonXmlFile::read(const QString &path, QList<EmoticonEntryData> *entries)
{
    QFile file(path);
    // The && stops early, so a file that cannot be opened is never parsed and the list is
    // untouched.
    return file.open(QIODevice::ReadOnly) && parse(file.readAll(), entries);
}

bool CEmoticonXmlFile::create(const QString &path)
{
    return save(path, emptyEmoticonDocument());
}

bool CEmoticonXmlFile::append(const QString &path, const QList<EmoticonEntryData> &entries)
{
    QDomDocument document;
    if (!loadOrCreate(path, &document))
        return false;
    QDomElement root = document.documentElement();
    for (const EmoticonEntryData &entry : entries)
        root.appendChild(emoticonElementOf(document, entry));
    return save(path, document);
}

bool CEmoticonXmlFile::prepend(const QString &path, const EmoticonEntryData &entry)
{
    QDomDocument document;
    if (!loadOrCreate(path, &document))
        return false;
    QDomElement root = document.documentElement();
    // The new element goes before the root's first child node of any kind, such as a comment.
    root.insertBefore(emoticonElementOf(document, entry), root.firstChild());
    return save(path, document);
}

bool CEmoticonXmlFile::remove(const QString &path, const QString &imageName, bool *removed)
{
    if (removed)
        *removed = false;
    // A missing file is left missing; nothing is created.
    if (!QFileInfo::exists(path))
        return true;
    QDomDocument document;
    if (!load(path, &document))
        return false;
    QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        // An element is matched by the text of its "image" child. The loop returns after the first
        // match, so any later duplicates stay in the file.
        if (emoticonEntryOf(element).image != imageName)
            continue;
        root.removeChild(element);
        if (removed)
            *removed = true;
        return save(path, document);
    }
    // No match: the file is not rewritten and *removed stays false.
    return true;
}

bool CEmoticonXmlFile::load(const QString &path, QDomDocument *document)
{
    QFile file(path);
    // A document that parses but has no root element counts as a failure, so no edit runs on it.
    return file.open(QIODevice::ReadOnly) && document->setContent(&file, true)
        && !document->documentElement().isNull();
}

bool CEmoticonXmlFile::save(const QString &path, const QDomDocument &document)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // EncodingFromTextStream makes the declaration's encoding follow the stream's UTF-8 codec.
    document.save(stream, 4, QDomNode::EncodingFromTextStream);
    stream.flush();
    // commit() runs only if the stream reports no error. Otherwise the QSaveFile is dropped
    // uncommitted and the old file stays.
    return stream.status() == QTextStream::Ok && file.commit();
}

bool CEmoticonXmlFile::loadOrCreate(const QString &path, QDomDocument *document)
{
    // A file that exists but cannot be read fails here and is not replaced by an empty document.
    if (QFileInfo::exists(path))
        return load(path, document);
    *document = emptyEmoticonDocument();
    return true;
}
