#pragma once

#include "ServiceItemData.h"

#include <QList>
#include <QString>

#include <vector>

class QXmlStreamReader;

// Reads the small XML document of a service message ("<service>" with
// "type", "content", ... and a "sub" list of "item" elements). Only the
// first element of each name counts; a missing one reads as empty text.
class CServiceXmlReader
{
public:
    // False when the text is not one well-formed XML document.
    bool parse(const QString &xml);

    // The text of the root's first child element of that name.
    QString text(const char *name) const;
    // The "item" elements of the first "sub", in document order.
    QList<ServiceItemData> items() const;

private:
    struct Element
    {
        QString name;
        QString text;
        std::vector<Element> children;

        const Element *child(const char *childName) const;
        QString childText(const char *childName) const;
    };

    static void readElement(QXmlStreamReader &reader, Element &element, int depth);
    static QString readNestedText(QXmlStreamReader &reader);

    Element m_root;
};
