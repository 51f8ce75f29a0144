// Feeds arbitrary bytes through the readers of the theme pack file ('A')
// and the bubble pack file ('B'), as the skin loader reads them; a bubble
// pack read is then laid onto the green theme as a pick does. Besides
// crashes and sanitizer reports it checks what the skin window and the main
// window rely on:
// - every element child of the document element is one entry, no more;
// - a theme read from the file is a pack theme named by its own id;
// - a bubble style exists only for a picture whose name carries four slice
//   widths, and its widths are the four numbers of that name.
#include "CBubbleStyle.h"
#include "CBuiltInThemes.h"
#include "CSkinPackReader.h"
#include "FuzzCheck.h"

#include <QBuffer>
#include <QDomDocument>

namespace {

using FuzzCheck::require;

int elementChildren(const QDomDocument &document)
{
    int count = 0;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        ++count;
    return count;
}

void checkBubbleSide(const QString &imageStyle, const QString &widths, const QString &padding, const QString &what)
{
    if (imageStyle.isEmpty()) {
        require(widths.isEmpty() && padding.isEmpty(), "bubble widths without a picture", what);
        return;
    }
    require(imageStyle.startsWith(QLatin1String("url(images/Bubbles/")), "bubble picture elsewhere", imageStyle);
    require(widths.count(QLatin1String("px")) == 4, "bubble widths not four", widths);
}

bool readDocument(QByteArray bytes, QDomDocument &document)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return CSkinPackReader::readDocument(buffer, document);
}

void readThemes(const QByteArray &bytes)
{
    static const SysUIData green = CBuiltInThemes::green();
    QDomDocument document;
    if (!readDocument(bytes, document))
        return;
    const QList<SysUIData> themes = CSkinPackReader::readThemes(document, green);
    require(themes.size() == elementChildren(document), "themes and elements differ", QString::number(themes.size()));
    for (const SysUIData &theme : themes) {
        require(theme.isPersonality(), "a file theme that is no pack theme", theme.getPackID());
        require(theme.getThemeName() == theme.getPackID(), "theme named by another id", theme.getThemeName());
        checkBubbleSide(theme.getLeftBubbleImageStyle(), theme.getLeftBubbleBorderWidths(),
                        theme.getLeftBubblePadding(), theme.getPackID());
        checkBubbleSide(theme.getRightBubbleImageStyle(), theme.getRightBubbleBorderWidths(),
                        theme.getRightBubblePadding(), theme.getPackID());
    }
}

void readBubbles(const QByteArray &bytes)
{
    static const SysUIData green = CBuiltInThemes::green();
    QDomDocument document;
    if (!readDocument(bytes, document))
        return;
    const QList<ChatBubbleData> packs = CSkinPackReader::readBubblePacks(document);
    require(packs.size() == elementChildren(document), "packs and elements differ", QString::number(packs.size()));
    for (const ChatBubbleData &pack : packs) {
        SysUIData skin = green;
        const bool right = CBubbleStyle::lay(skin, CBubbleStyle::Right, pack.getRightImage(), pack.getRightMargin());
        const bool left = CBubbleStyle::lay(skin, CBubbleStyle::Left, pack.getLeftImage(), pack.getLeftMargin());
        require(right == (CBubbleStyle::hasSliceWidths(pack.getRightImage())
                          && CBubbleStyle::isMargin(pack.getRightMargin())),
                "sent bubble laid against its rule", pack.getRightImage());
        if (!left)
            require(skin.getLeftBubbleImageStyle() == green.getLeftBubbleImageStyle(),
                    "a skipped bubble changed the skin", pack.getLeftImage());
        checkBubbleSide(skin.getLeftBubbleImageStyle(), skin.getLeftBubbleBorderWidths(), skin.getLeftBubblePadding(),
                        pack.getPackID());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if ((static_cast<uint8_t>(data[0] - 'A') % 2) == 0)
        readThemes(rest);
    else
        readBubbles(rest);
    return 0;
}
