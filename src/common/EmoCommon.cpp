/*
 * Converts between emoticon codes in text and either HTML image tags or bracketed explanations.
 * Two tables are used, code to image path and code to explanation, each read from the global data
 * and empty when it is absent. Every conversion scans with findEarliestCode. emoCodeToHtml calls
 * replaceFirstEmoCode repeatedly, and each call moves the text before the earliest code, plus that
 * code's image, from remaining into output until no code is left. htmlToEmoCode turns image tags
 * back into codes, and emoCodeToText writes "[explanation]" in place of each code.
 */
#include "EmoCommon.h"

#include "CGlobalData.h"
#include "CommonFun.h"

#include <QFileInfo>
#include <QStringRef>

namespace {

const QString kCodeMark = QStringLiteral("/:");
// The source attribute of a tag the code may already stand in.
const QString kImageSourceOpen = QStringLiteral("<img src=\"");

} // namespace

EmoCommon::EmoCommon(QObject *parent)
    : QObject(parent)
{
}

EmoCommon::~EmoCommon() = default;

QMap<QString, QString> EmoCommon::codeTable()
{
    const CGlobalData *data = CommonFun::getGlobalData();
    return data ? data->getEmoticonCodeMap() : QMap<QString, QString>();
}

QMap<QString, QString> EmoCommon::explainTable()
{
    const CGlobalData *data = CommonFun::getGlobalData();
    return data ? data->getEmoticonExplainMap() : QMap<QString, QString>();
}

EmoCommon::CodeMatch EmoCommon::findEarliestCode(const QString &text,
                                                 const QMap<QString, QString> &table)
{
    CodeMatch best;
    int index = 0;
    // The index also counts skipped empty keys, so keyIndex is the key's place in the map's sorted
    // key order. At equal positions, the key met first in that order wins: "/:ab" beats "/:abc".
    for (auto it = table.constBegin(); it != table.constEnd(); ++it, ++index) {
        const QString &key = it.key();
        if (key.isEmpty())
            continue;
        // Once a match is known, only a match starting before it matters.
        const int searchLength = best.position < 0 ? text.size()
                                                   : qMin(text.size(), best.position - 1 + key.size());
        const int position = QStringRef(&text, 0, searchLength).indexOf(key);
        if (position >= 0 && (best.position < 0 || position < best.position)) {
            best.position = position;
            best.keyIndex = index;
            best.key = key;
        }
    }
    return best;
}

QString EmoCommon::imageTagAttributes(bool withSize, qint64 size)
{
    // Starts by closing the source attribute and ends inside the onload
    // attribute, so the caller closes it with the tag's own ending.
    if (withSize && size != 0) {
        // Both %1 markers take the same size, so the image is square.
        return QStringLiteral("\" width=\"%1px\" height=\"%1px\" onload=\"javascript:resizeImg(this);")
            .arg(size);
    }
    return QStringLiteral("\" onload=\"javascript:resizeImg(this);");
}

QString EmoCommon::getImageByCode(const QString &code)
{
    // An unknown code gives the empty text.
    return codeTable().value(code);
}

// Scans the whole table and returns the first key in key order whose image path matches.
QString EmoCommon::getCodeByImage(const QString &imagePath)
{
    const QMap<QString, QString> table = codeTable();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value() == imagePath)
            return it.key();
    }
    return QString();
}

QString EmoCommon::emoCodeToHtml(const QString &text, bool withSize, qint64 size)
{
    QString remaining = text;
    QString output;
    int stepResult = -1;
    // The do-while runs at least one step, so text without any code is still copied into output. A
    // step that replaced nothing reports -1 and ends the loop.
    do {
        replaceFirstEmoCode(remaining, stepResult, output, withSize, size);
    } while (stepResult != -1);
    return output;
}

void EmoCommon::replaceFirstEmoCode(QString &remaining, int &stepResult, QString &output,
                                    bool withSize, qint64 size)
{
    stepResult = -1;
    // Text without "/:" is copied whole without reading the table at all.
    if (!remaining.contains(kCodeMark)) {
        output += remaining;
        remaining.clear();
        return;
    }
    const QMap<QString, QString> table = codeTable();
    const CodeMatch match = findEarliestCode(remaining, table);
    if (match.position < 0) {
        output += remaining;
        remaining.clear();
        return;
    }

    const QString prefix = remaining.left(match.position);
    remaining.remove(0, match.position + match.key.size());
    stepResult = match.keyIndex;

    // The image path is made absolute and then turned into a file URL.
    const QString url = CommonFun::toFileUrl(QFileInfo(table.value(match.key)).absoluteFilePath());
    const QString attributes = imageTagAttributes(withSize, size);
    // Text ending in `<img src="` means the code stood as a tag's source. The URL is placed there,
    // and the attributes leave onload open for that tag's own `"/>`.
    if (prefix.endsWith(kImageSourceOpen)) {
        // The tag's own ending follows in the remaining text.
        output += prefix + url + attributes;
    } else {
        // The built tag's final quote closes the onload attribute left open by the attributes.
        output += prefix + QStringLiteral("<img src = \"") + url + attributes + QStringLiteral("\"/>");
    }
}

QString EmoCommon::htmlToEmoCode(const QString &html)
{
    QString working = html;
    QString result = html;
    // Each round removes the found tag from working so the search moves on, while result gets
    // every occurrence of that tag replaced by its code. The `"/>` form is preferred and the ` />`
    // form used otherwise.
    forever {
        const CodeMatch match = findEarliestCode(working, codeTable());
        if (match.position < 0)
            break;
        const QString closedTag = kImageSourceOpen + match.key + QStringLiteral("\"/>");
        const QString spacedTag = kImageSourceOpen + match.key + QStringLiteral("\" />");
        const QString &tag = working.contains(closedTag) ? closedTag : spacedTag;
        // A code standing outside a tag ahead of the tags ends the search.
        if (!working.contains(tag))
            break;
        working.remove(tag);
        result.replace(tag, match.key);
    }
    return result;
}

QString EmoCommon::emoCodeToText(const QString &text)
{
    QString remaining = text;
    QString output;
    while (remaining.contains(kCodeMark)) {
        // The explanation table is read again on every round.
        const QMap<QString, QString> table = explainTable();
        const CodeMatch match = findEarliestCode(remaining, table);
        if (match.position < 0)
            break;
        // For example, "hi/:xx" with explanation "smile" for "/:xx" gives "hi[smile]".
        output += remaining.left(match.position) + QLatin1Char('[') + table.value(match.key)
            + QLatin1Char(']');
        remaining.remove(0, match.position + match.key.size());
    }
    return output + remaining;
}

bool EmoCommon::containsEmoCode(const QString &text)
{
    const QMap<QString, QString> table = codeTable();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        // Empty keys are skipped because every text contains the empty text.
        if (!it.key().isEmpty() && text.contains(it.key()))
            return true;
    }
    return false;
}
