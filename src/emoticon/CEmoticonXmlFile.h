#pragma once

#include "EmoticonEntryData.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QDomDocument;

// A group's UserDefine.xml: the root "emoticons" holding one "emoticon"
// element per emoticon in display order, each with the children "explain",
// "image", "shortcut" and "showimage".
//
// Every change reads the whole file, changes the document and writes it
// back whole, indented by 4, as UTF-8; the new text replaces the file only
// once it is completely written, so a failed write keeps the old file. A
// file that cannot be read or parsed is left as it is and the change fails.
class CEmoticonXmlFile
{
public:
    CEmoticonXmlFile() = delete;

    // The entries of an XML text: every child of the root, each value taken
    // from the last child element of its name (others ignored). False when
    // the text is not XML with a root element.
    static bool parse(const QByteArray &text, QList<EmoticonEntryData> *entries);
    // The same for a file; false also when it cannot be read.
    static bool read(const QString &path, QList<EmoticonEntryData> *entries);

    // Writes a file holding the declaration and an empty root, creating its
    // folder first.
    static bool create(const QString &path);
    // Appends the entries at the end of the root; a missing file is created
    // first.
    static bool append(const QString &path, const QList<EmoticonEntryData> &entries);
    // Inserts the entry before the first one (appends it to an empty root);
    // a missing file is created first.
    static bool prepend(const QString &path, const EmoticonEntryData &entry);
    // Removes the first entry whose picture is imageName. Sets *removed when
    // one was; a missing file removes nothing and succeeds.
    static bool remove(const QString &path, const QString &imageName, bool *removed = nullptr);

private:
    static bool load(const QString &path, QDomDocument *document);
    static bool save(const QString &path, const QDomDocument &document);
    static bool loadOrCreate(const QString &path, QDomDocument *document);
};
