#pragma once

#include "ChatBubbleData.h"
#include "SysUIData.h"

#include <QList>
#include <QString>

class QDomDocument;
class QDomElement;
class QIODevice;

// Reads the theme pack file (Resources/NewThemes/SkinTheme_<language>.xml)
// and the bubble pack file (Resources/NewBubbles/Bubbles_<language>.xml).
//
// Each element child of a file's document element is one theme or pack,
// whatever its tag; other nodes are skipped. A theme holds groups
// ("colorlist", "backgroundlist", "chatbubbles", "MainWidgetIcons") of
// items; a pack holds its items directly. Names are compared exactly, and
// items of other names or in the wrong place are ignored. Missing attributes
// read as empty texts. A theme starts from the green theme, and every value
// the file can give replaces green's, empty when the file does not give it.
class CSkinPackReader
{
public:
    CSkinPackReader() = delete;

    // False when the file cannot be opened or is not well-formed XML; the
    // reason goes to error.
    static bool readDocument(const QString &path, QDomDocument &document, QString *error = nullptr);
    static bool readDocument(QIODevice &device, QDomDocument &document, QString *error = nullptr);

    // One record per element child of the document element, in order.
    static QList<SysUIData> readThemes(const QDomDocument &document, const SysUIData &green);
    static QList<ChatBubbleData> readBubblePacks(const QDomDocument &document);

    static SysUIData readTheme(const QDomElement &theme, const SysUIData &green);
    static ChatBubbleData readBubblePack(const QDomElement &pack);

    // "r,g,b," and the alpha as written: the chat mask's rgba() values.
    static QString maskText(const QString &color, const QString &alpha);
    // The main window's left pane: its picture, placed and repeated; empty
    // without a picture.
    static QString backgroundStyle(const QString &packId, const QString &file, const QString &position,
                                   const QString &repeat);
    // The pattern over the left pane's gradient; empty without a picture.
    static QString patternStyle(const QString &packId, const QString &file, const QString &repeat);
};
