/*
 * Turns XML pack files into theme and bubble-pack records. readDocument parses a file into a DOM,
 * and readThemes and readBubblePacks treat each child element of the root as one theme or one
 * pack. For a theme, a rule table maps group, item and attribute to a value slot. Every value is
 * collected first and then written into a copy of green through setter tables: plain values,
 * bubbles, theme name, icons, and finally the accent fields taken from the theme colour. Bubble
 * packs are read directly from three known item tags.
 */
#include "CSkinPackReader.h"

#include "CBubbleStyle.h"
#include "CBuiltInThemes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <array>

namespace {

// The values a theme element gives, collected before any is assigned.
enum ThemeValue {
    ThemeColor,
    GradientStart,
    GradientEnd,
    ChatBgColor,
    LeftPaneColor,
    RightPaneColor,
    ListHoverColor,
    ListSelectColor,
    WaterMarkColor,
    ChatMaskColor,
    IconColor,
    IconPressColor,
    ChatTitleColor,
    NailBgColor,
    NailNameColor,
    LeftPaneStyle,
    LeftPanePattern,
    ChatBg,
    ChatBgPattern,
    Preview,
    NailButton,
    LeftBubble,
    LeftMargin,
    RightBubble,
    RightMargin,
    MessageIcon,
    MessageHoverIcon,
    ContactIcon,
    ContactHoverIcon,
    AppManageIcon,
    AppManageHoverIcon,
    DynamicIcon,
    DynamicHoverIcon,
    WorkBenchIcon,
    WorkBenchHoverIcon,
    // Stays last, since it gives the number of slots and sizes ThemeValues.
    ThemeValueCount
};

using ThemeValues = std::array<QString, ThemeValueCount>;

// How an attribute becomes its value.
enum Form {
    AsWritten,
    ThemeFile,   // a picture in the theme's own folder
    BubbleFile,  // a bubble picture, under images/Bubbles/
    Mask,        // "color" and "alpha" as rgba() values
    Background,  // "mainfile", "position" and "repeat" as a style
    Pattern      // "mainfile" and "repeat" as a style
};

// One row of the theme table: an attribute of an item, found under a group element, read into one
// value slot in one form.
struct ItemRule
{
    const char *group;
    const char *item;
    const char *attribute;
    ThemeValue value;
    Form form;
};

// One item can feed several rows, one per attribute; for example, MainWidgetLeftColor gives both
// gradient ends. Groups and items not listed are ignored.
const ItemRule CSkinPackReader_themeItems[] = {
    {"colorlist", "MainWidgetLeftColor", "colorBegin", GradientStart, AsWritten},
    {"colorlist", "MainWidgetLeftColor", "colorEnd", GradientEnd, AsWritten},
    {"colorlist", "ChatWidgetBGColor", "color", ChatBgColor, AsWritten},
    {"colorlist", "NormalWidgetLeftColor", "color", LeftPaneColor, AsWritten},
    {"colorlist", "NormalWidgetRightColor", "color", RightPaneColor, AsWritten},
    {"colorlist", "ListColor", "hovercolor", ListHoverColor, AsWritten},
    {"colorlist", "ListColor", "selectcolor", ListSelectColor, AsWritten},
    {"colorlist", "ThemeColor", "color", ThemeColor, AsWritten},
    {"colorlist", "WaterMarkColor", "color", WaterMarkColor, AsWritten},
    {"colorlist", "ChatMaskColor", "color", ChatMaskColor, Mask},
    {"colorlist", "MainWidgetIconColor", "normalcolor", IconColor, AsWritten},
    {"colorlist", "MainWidgetIconColor", "presscolor", IconPressColor, AsWritten},
    {"colorlist", "ChatTitleColor", "color", ChatTitleColor, AsWritten},
    {"colorlist", "NailMsgColor", "colorBG", NailBgColor, AsWritten},
    {"colorlist", "NailMsgColor", "colorName", NailNameColor, AsWritten},
    {"backgroundlist", "MainWidgetLeftBG", "mainfile", LeftPaneStyle, Background},
    {"backgroundlist", "MainWidgetLeftBGPattern", "mainfile", LeftPanePattern, Pattern},
    {"backgroundlist", "ChatWidgetBG", "mainfile", ChatBg, ThemeFile},
    {"backgroundlist", "ChatWidgetBGPattern", "mainfile", ChatBgPattern, ThemeFile},
    {"backgroundlist", "PreviewBG", "mainfile", Preview, ThemeFile},
    {"backgroundlist", "NailMsgButton", "mainfile", NailButton, ThemeFile},
    {"chatbubbles", "LeftChatBubble", "mainfile", LeftBubble, BubbleFile},
    {"chatbubbles", "LeftChatBubble", "margin", LeftMargin, AsWritten},
    {"chatbubbles", "RightChatBubble", "mainfile", RightBubble, BubbleFile},
    {"chatbubbles", "RightChatBubble", "margin", RightMargin, AsWritten},
    {"MainWidgetIcons", "ChatIcon", "iconname", MessageIcon, ThemeFile},
    {"MainWidgetIcons", "ChatIcon", "pressiconname", MessageHoverIcon, ThemeFile},
    {"MainWidgetIcons", "MainListIcon", "iconname", ContactIcon, ThemeFile},
    {"MainWidgetIcons", "MainListIcon", "pressiconname", ContactHoverIcon, ThemeFile},
    {"MainWidgetIcons", "AppLicationIcon", "iconname", AppManageIcon, ThemeFile},
    {"MainWidgetIcons", "AppLicationIcon", "pressiconname", AppManageHoverIcon, ThemeFile},
    {"MainWidgetIcons", "SocialityIcon", "iconname", DynamicIcon, ThemeFile},
    {"MainWidgetIcons", "SocialityIcon", "pressiconname", DynamicHoverIcon, ThemeFile},
    {"MainWidgetIcons", "WorkBenchIcon", "iconname", WorkBenchIcon, ThemeFile},
    {"MainWidgetIcons", "WorkBenchIcon", "pressiconname", WorkBenchHoverIcon, ThemeFile},
};

// The record's fields the plain values are assigned to, in the order they
// are assigned; the bubbles are laid through their own operations.
using Setter = void (SysUIData::*)(const QString &);
// Pairs a value slot with the SysUIData setter it is passed to.
struct Assignment
{
    ThemeValue value;
    Setter setter;
};

// Every setter here is called for every theme, so a value the file leaves out reaches the record
// as an empty string instead of keeping green's.
const Assignment CSkinPackReader_assignments[] = {
    {ThemeColor, &SysUIData::setThemeColor},
    {GradientStart, &SysUIData::setTransGradientStart},
    {GradientEnd, &SysUIData::setTransGradientEnd},
    {ChatBgColor, &SysUIData::setChatWidgetBGColor},
    {LeftPaneColor, &SysUIData::setNormalWidgetLeftColor},
    {RightPaneColor, &SysUIData::setNormalWidgetRightColor},
    {ListHoverColor, &SysUIData::setListHoverColor},
    {ListSelectColor, &SysUIData::setListSelectColor},
    {WaterMarkColor, &SysUIData::setWaterMarkColor},
    {ChatMaskColor, &SysUIData::setChatMaskColor},
    {IconColor, &SysUIData::setMainWidgetIconColor},
    {IconPressColor, &SysUIData::setMainWidgetIconPressColor},
    {ChatTitleColor, &SysUIData::setChatTitleColor},
    {NailBgColor, &SysUIData::setNailMsgBGColor},
    {NailNameColor, &SysUIData::setButtonColor},
    {LeftPaneStyle, &SysUIData::setBgWidgetStyle},
    {LeftPanePattern, &SysUIData::setTransWidgetStyle},
    {ChatBg, &SysUIData::setChatWidgetBG},
    {ChatBgPattern, &SysUIData::setChatWidgetBGPattern},
    {Preview, &SysUIData::setPreviewBG},
    {NailButton, &SysUIData::setNailMsgButton},
};

// Applied after the theme name is set; the workbench values go to the setAppNew setters.
const Assignment CSkinPackReader_iconAssignments[] = {
    {MessageIcon, &SysUIData::setMessageIcon},
    {MessageHoverIcon, &SysUIData::setMessageHoverIcon},
    {ContactIcon, &SysUIData::setContactIcon},
    {ContactHoverIcon, &SysUIData::setContactHoverIcon},
    {AppManageIcon, &SysUIData::setAppManageIcon},
    {AppManageHoverIcon, &SysUIData::setAppManageHoverIcon},
    {DynamicIcon, &SysUIData::setDynamicIcon},
    {DynamicHoverIcon, &SysUIData::setDynamicHoverIcon},
    {WorkBenchIcon, &SysUIData::setAppNewIcon},
    {WorkBenchHoverIcon, &SysUIData::setAppNewHoverIcon},
};

// What the theme colour paints beyond the theme colour itself.
const Setter CSkinPackReader_accentSetters[] = {
    &SysUIData::setAccentColor,        &SysUIData::setSecondBtnBgColor, &SysUIData::setSecondBtnHoverBgColor,
    &SysUIData::setEditHoverBorderColor, &SysUIData::setCheckedTextColor,
};

// An absent attribute gives an empty string.
QString CSkinPackReader_attribute(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

QString CSkinPackReader_formed(const QDomElement &item, const ItemRule &rule, const QString &packId)
{
    const QString written = CSkinPackReader_attribute(item, rule.attribute);
    switch (rule.form) {
    case AsWritten:
        return written;
    case ThemeFile:
        return CBuiltInThemes::themeFile(packId, written);
    case BubbleFile:
        // An empty attribute still gives the bare prefix "images/Bubbles/".
        return QStringLiteral("images/Bubbles/") + written;
    case Mask:
        // Reads a second attribute, alpha, from the same item.
        return CSkinPackReader::maskText(written, CSkinPackReader_attribute(item, "alpha"));
    case Background:
        return CSkinPackReader::backgroundStyle(packId, written, CSkinPackReader_attribute(item, "position"),
                                                CSkinPackReader_attribute(item, "repeat"));
    case Pattern:
        return CSkinPackReader::patternStyle(packId, written, CSkinPackReader_attribute(item, "repeat"));
    }
    // Reached only for a form value outside the enum.
    return written;
}

// Every value an item of the group feeds; a later item replaces an earlier.
void CSkinPackReader_collectItem(const QString &group, const QDomElement &item, const QString &packId, ThemeValues &values)
{
    // Checks all 35 rows for each item, so each matching attribute fills its own slot.
    for (const ItemRule &rule : CSkinPackReader_themeItems) {
        if (group == QLatin1String(rule.group) && item.tagName() == QLatin1String(rule.item))
            values[rule.value] = CSkinPackReader_formed(item, rule, packId);
    }
}

template<typename Visit>
void CSkinPackReader_forEachChildElement(const QDomNode &parent, Visit visit)
{
    // Visits only element children, skipping text and comment nodes between them.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        visit(child);
}

void CSkinPackReader_assign(SysUIData &theme, const ThemeValues &values, const Assignment *begin, const Assignment *end)
{
    for (const Assignment *it = begin; it != end; ++it)
        (theme.*(it->setter))(values[it->value]);
}

// A theme without usable bubbles has none, rather than green's or a style
// made from a name without slice widths.
void CSkinPackReader_layBubbles(SysUIData &theme, const ThemeValues &values)
{
    // Clearing both sides first means the lay calls start from no bubbles rather than green's.
    CBubbleStyle::clear(theme, CBubbleStyle::Left);
    CBubbleStyle::clear(theme, CBubbleStyle::Right);
    CBubbleStyle::lay(theme, CBubbleStyle::Left, values[LeftBubble], values[LeftMargin]);
    CBubbleStyle::lay(theme, CBubbleStyle::Right, values[RightBubble], values[RightMargin]);
}

} // namespace

bool CSkinPackReader::readDocument(const QString &path, QDomDocument &document, QString *error)
{
    QFile file(path);
    // The error argument may be null, in which case the reason is dropped.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return readDocument(file, document, error);
}

bool CSkinPackReader::readDocument(QIODevice &device, QDomDocument &document, QString *error)
{
    QString message;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so tag names stay as written.
    if (document.setContent(&device, false, &message, &line, &column))
        return true;
    if (error)
        *error = QStringLiteral("%1 at line %2, column %3").arg(message).arg(line).arg(column);
    return false;
}

QList<SysUIData> CSkinPackReader::readThemes(const QDomDocument &document, const SysUIData &green)
{
    QList<SysUIData> themes;
    // Each root child becomes a theme whatever its tag; a document without a root gives an empty
    // list.
    CSkinPackReader_forEachChildElement(document.documentElement(),
                        [&](const QDomElement &theme) { themes.append(readTheme(theme, green)); });
    return themes;
}

QList<ChatBubbleData> CSkinPackReader::readBubblePacks(const QDomDocument &document)
{
    QList<ChatBubbleData> packs;
    CSkinPackReader_forEachChildElement(document.documentElement(),
                        [&](const QDomElement &pack) { packs.append(readBubblePack(pack)); });
    return packs;
}

SysUIData CSkinPackReader::readTheme(const QDomElement &element, const SysUIData &green)
{
    const QString packId = CSkinPackReader_attribute(element, "PackID");
    // Fields outside the setter tables keep green's values.
    SysUIData theme = green;
    theme.setPackName(CSkinPackReader_attribute(element, "PackName"));
    theme.setPackID(packId);
    theme.setPersonality(true);

    // Every slot starts as an empty string.
    ThemeValues values;
    CSkinPackReader_forEachChildElement(element, [&](const QDomElement &group) {
        // The group's tag is passed too, so an item name under the wrong group matches no rule.
        CSkinPackReader_forEachChildElement(group, [&](const QDomElement &item) { CSkinPackReader_collectItem(group.tagName(), item, packId, values); });
    });

    // The steps run in a fixed order: plain values, bubbles, theme name (the pack id), icons, then
    // accents.
    CSkinPackReader_assign(theme, values, std::begin(CSkinPackReader_assignments), std::end(CSkinPackReader_assignments));
    CSkinPackReader_layBubbles(theme, values);
    theme.setThemeName(packId);
    CSkinPackReader_assign(theme, values, std::begin(CSkinPackReader_iconAssignments), std::end(CSkinPackReader_iconAssignments));
    // All five accent fields take the theme colour as written, or an empty string when the file
    // has none.
    for (const Setter setter : CSkinPackReader_accentSetters)
        (theme.*setter)(values[ThemeColor]);
    return theme;
}

ChatBubbleData CSkinPackReader::readBubblePack(const QDomElement &element)
{
    ChatBubbleData pack;
    const QString packId = CSkinPackReader_attribute(element, "PackID");
    pack.setPackName(CSkinPackReader_attribute(element, "PackName"));
    pack.setPackID(packId);

    QString leftImage, leftMargin, rightImage, rightMargin, preview;
    // Only direct children are read. Other tags are ignored, and a repeated tag replaces the
    // earlier one.
    CSkinPackReader_forEachChildElement(element, [&](const QDomElement &item) {
        const QString tag = item.tagName();
        const QString file = CSkinPackReader_attribute(item, "mainfile");
        if (tag == QLatin1String("LeftChatBubble")) {
            // The prefix is added only when the tag is present, so a missing side stays empty.
            leftImage = QStringLiteral("images/Bubbles/") + file;
            leftMargin = CSkinPackReader_attribute(item, "margin");
        } else if (tag == QLatin1String("RightChatBubble")) {
            rightImage = QStringLiteral("images/Bubbles/") + file;
            rightMargin = CSkinPackReader_attribute(item, "margin");
        } else if (tag == QLatin1String("PreviewBG")) {
            // For example, pack id b2 and file p.png give Resources/NewBubbles/b2/p.png.
            preview = QStringLiteral("Resources/NewBubbles/%1/%2").arg(packId, file);
        }
    });
    pack.setLeftImage(leftImage);
    pack.setLeftMargin(leftMargin);
    pack.setRightImage(rightImage);
    pack.setRightMargin(rightMargin);
    pack.setPreviewImage(preview);
    return pack;
}

QString CSkinPackReader::maskText(const QString &color, const QString &alpha)
{
    // The colour goes through SysUIData::hexColorToRgbString, then a comma, then the alpha as
    // written.
    return SysUIData::hexColorToRgbString(color) + QLatin1Char(',') + alpha;
}

QString CSkinPackReader::backgroundStyle(const QString &packId, const QString &file, const QString &position,
                                         const QString &repeat)
{
    // With no file the style is empty, whatever the position and repeat.
    if (file.isEmpty())
        return QString();
    // For id p1, file bg.png, position center and repeat no-repeat, the result is
    // "background-image:url(Resources/NewThemes/p1/bg.png);background-position:center;background-repeat:no-repeat;".
    QString style = QStringLiteral("background-image:url(Resources/NewThemes/%1/%2);").arg(packId, file);
    if (!position.isEmpty())
        style += QStringLiteral("background-position:%1;").arg(position);
    // An empty repeat still writes "background-repeat:;".
    return style + QStringLiteral("background-repeat:%1;").arg(repeat);
}

QString CSkinPackReader::patternStyle(const QString &packId, const QString &file, const QString &repeat)
{
    if (file.isEmpty())
        return QString();
    // For example, id p1, file dot.png and repeat repeat-x give
    // "background:url(Resources/NewThemes/p1/dot.png) repeat-x;".
    return QStringLiteral("background:url(Resources/NewThemes/%1/%2) %3;").arg(packId, file, repeat);
}
