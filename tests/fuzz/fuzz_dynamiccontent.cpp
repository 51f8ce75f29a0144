// Feeds arbitrary post and comment texts, as other users write them, through
// their conversion into the HTML of a favourited post's page and through
// the cut of the post into its short form. The first byte picks the post
// ('A') or the comment ('B') rule. Besides crashes and sanitizer reports it
// checks what the page relies on:
// - the writer's text never becomes markup: the HTML holds no tag but the
//   line breaks, emoticon pictures and links the conversion adds, and no
//   quote ends an attribute early;
// - a web link only ever opens an http or https address;
// - the short form stays within the budget, ends on no broken entity or
//   half a character, and leaves no link or icon open; the full form is the
//   HTML unchanged.
#include "CDynamicContentConverter.h"
#include "CDynamicContentSplitter.h"
#include "CGlobalData.h"
#include "CHtmlTextCut.h"
#include "CommonFun.h"
#include "FuzzCheck.h"

#include <QRegularExpression>

namespace {

using FuzzCheck::require;

// The markup the conversion adds; attribute values hold no quote, "<" or ">".
bool holdsOnlyOwnMarkup(const QString &html)
{
    static const QRegularExpression ownMarkup(QStringLiteral(
        "<br>|</a>|</i>|<i id=\"icon\" class=\"linkicon\">"
        "|<a onfocus='this\\.blur\\(\\)' href='dynamic://(firendlink|topiclink)//[^'\"<>]*' >"
        "|<a href='dynamic://web//(?i:https?)://[^'\"<>]*' title='[^'\"<>]*'>"
        "|<img src = \"file:///[^'\"<>]*\" onload=\"javascript:resizeImg\\(this\\);\"/>"));
    QString rest = html;
    rest.remove(ownMarkup);
    return !rest.contains(QLatin1Char('<')) && !rest.contains(QLatin1Char('>'))
           && !rest.contains(QLatin1Char('"')) && !rest.contains(QLatin1Char('\''));
}

bool endsWhole(const QString &html)
{
    static const QRegularExpression brokenEntity(QStringLiteral("&[#A-Za-z0-9]*$"));
    return !html.contains(brokenEntity) && (html.isEmpty() || !html.back().isHighSurrogate());
}

void checkSplit(const QString &html)
{
    const QStringList parts = CDynamicContentSplitter::splitContent(html);
    require(parts.size() == 2 && parts.at(1) == html, "full form is not the HTML", html);
    const QString &shortForm = parts.at(0);
    require(holdsOnlyOwnMarkup(shortForm), "short form holds foreign markup", shortForm);
    require(endsWhole(shortForm), "short form ends inside an entity or a character", shortForm);
    require(shortForm.count(QLatin1String("<a ")) == shortForm.count(QLatin1String("</a>"))
                && shortForm.count(QLatin1String("<i ")) == shortForm.count(QLatin1String("</i>")),
            "short form leaves a link open", shortForm);
    require(CHtmlTextCut::displayLength(shortForm) <= CDynamicContentSplitter::kBudget,
            "short form over the budget", shortForm);
}

void convertPost(const QString &content)
{
    const QString html = CDynamicContentConverter::dynamicContentToHtml(content);
    require(holdsOnlyOwnMarkup(html), "post text became markup", html);
    checkSplit(html);
}

void convertComment(const QString &comment)
{
    const QString html = CDynamicContentConverter::commentContentToHtml(comment);
    require(holdsOnlyOwnMarkup(html), "comment text became markup", html);
    require(!html.contains(QLatin1String("<br><br><br>")), "comment keeps a run of blank lines", html);
}

using Reader = void (*)(const QString &);

const Reader kReaders[] = {convertPost, convertComment};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static CGlobalData data;
    data.setEmoticonCodeMap({{QStringLiteral("/:wx"), QStringLiteral("/opt/orvane/Resources/Emotion/wx.gif")},
                             {QStringLiteral("/:zqsmile"),
                              QStringLiteral("/opt/orvane/Resources/Emotion/zqlion/1zqsmile.gif")}});
    CommonFun::setGlobalData(&data);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCheck::readWithChosen(kReaders, data, size);
    return 0;
}
