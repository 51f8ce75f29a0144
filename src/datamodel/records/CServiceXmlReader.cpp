/*
 * Parses a service message's XML into a small tree of Elements and answers lookups on that tree.
 * parse resets the tree and skips to the first start element. It reads that element recursively
 * down to kStructuredDepth and collects the text below that by counting tags. Each element's text
 * also holds all of its descendants' text, in document order. text and items search the tree left
 * by the last parse; before any parse they see an empty root and return empty results.
 */
#include "CServiceXmlReader.h"

#include <QXmlStreamReader>

namespace {

// Root, "sub", "item" and the item's fields: deeper elements only add
// their text, which also keeps a hostile nesting from exhausting the stack.
const int kStructuredDepth = 3;

} // namespace

bool CServiceXmlReader::parse(const QString &xml)
{
    // The root is cleared first, so nothing of an earlier document survives into this one.
    m_root = Element();
    QXmlStreamReader reader(xml);
    // This skips whatever comes before the root element.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (reader.isStartElement())
        readElement(reader, m_root, 0);
    // Read to the end so trailing garbage counts as malformed.
    while (!reader.atEnd())
        reader.readNext();
    // Input with no element at all, such as an empty string, leaves the root name empty and fails
    // here, even if the reader raised no error.
    return !reader.hasError() && !m_root.name.isEmpty();
}

QString CServiceXmlReader::text(const char *name) const
{
    return m_root.childText(name);
}

QList<ServiceItemData> CServiceXmlReader::items() const
{
    QList<ServiceItemData> items;
    // Only the first "sub" is searched; later ones are ignored.
    const Element *sub = m_root.child("sub");
    if (!sub)
        return items;
    for (const Element &element : sub->children) {
        // Children of "sub" that are not "item" are skipped.
        if (element.name != QLatin1String("item"))
            continue;
        ServiceItemData item;
        item.setTitle(element.childText("title"));
        item.setContent(element.childText("content"));
        item.setImg(element.childText("img"));
        item.setHlink(element.childText("hlink"));
        item.setPlink(element.childText("plink"));
        item.setMlink(element.childText("mlink"));
        items.append(item);
    }
    return items;
}

void CServiceXmlReader::readElement(QXmlStreamReader &reader, Element &element, int depth)
{
    element.name = reader.name().toString();
    // Depths are counted as root 0, "sub" 1, "item" 2 and field 3. A field is therefore flattened:
    // <content>a<b>c</b></content> gets the text "ac" and no children.
    if (depth >= kStructuredDepth) {
        element.text = readNestedText(reader);
        return;
    }
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            element.children.emplace_back();
            readElement(reader, element.children.back(), depth + 1);
            // A parent's text concatenates its own non-whitespace text with each child's text, in
            // document order.
            element.text += element.children.back().text;
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            element.text += reader.text();
        } else if (reader.isEndElement()) {
            // This consumes the element's own end tag, so the caller resumes after it.
            return;
        }
    }
}

QString CServiceXmlReader::readNestedText(QXmlStreamReader &reader)
{
    // Counted rather than recursive: QXmlStreamReader::readElementText
    // recurses once per nested element.
    QString text;
    // The count starts at 1 for the start tag already read. For <f>x<g>y</g></f>: g opens (2), g
    // closes (1), f closes (0), and the result is "xy".
    int open = 1;
    while (open > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            ++open;
        else if (reader.isEndElement())
            --open;
        else if (reader.isCharacters() && !reader.isWhitespace())
            text += reader.text();
    }
    return text;
}

const CServiceXmlReader::Element *CServiceXmlReader::Element::child(const char *childName) const
{
    for (const Element &element : children) {
        // Only the first child with that name is found.
        if (element.name == QLatin1String(childName))
            return &element;
    }
    return nullptr;
}

QString CServiceXmlReader::Element::childText(const char *childName) const
{
    const Element *element = child(childName);
    return element ? element->text : QString();
}
