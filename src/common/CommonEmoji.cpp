/*
 * Converts emoji between characters and "/:ej…:" text codes, and forwards the emoticon conversions
 * to EmoCommon. Both look-up directions fetch their table through CommonFun::getGlobalData on
 * every call, so before the global data is published every look-up finds nothing and both
 * conversions return false. A conversion builds a new text from untouched slices and replacements,
 * tracks how far the original has been copied, and assigns the result back only when something
 * changed.
 */
#include "CommonEmoji.h"

#include "CGlobalData.h"
#include "CommonFun.h"
#include "EmoCommon.h"

#include <QMap>
#include <QRegularExpression>

namespace {

QMap<int, QString> emojiTable()
{
    const CGlobalData *data = CommonFun::getGlobalData();
    return data ? data->getEmojiTable() : QMap<int, QString>();
}

QMap<QString, int> emojiCodeTable()
{
    const CGlobalData *data = CommonFun::getGlobalData();
    return data ? data->getEmojiCodeTable() : QMap<QString, int>();
}

bool isSymbolEmojiUnit(ushort unit)
{
    // U+263B (black smiling face) has always been sent as itself.
    return unit >= 0x2100 && unit <= 0x27FF && unit != 0x263B;
}

// The selectors U+FE00..U+FE0F choose the text or emoji presentation of the character before them.
bool isVariationSelector(ushort unit)
{
    return unit >= 0xFE00 && unit <= 0xFE0F;
}

} // namespace

QString CommonEmoji::getEmojiCode(int codePoint)
{
    return emojiTable().value(codePoint);
}

bool CommonEmoji::isEmojiCodePoint(int codePoint)
{
    return emojiTable().contains(codePoint);
}

int CommonEmoji::getEmojiCodePoint(const QString &code)
{
    // 0 doubles as the not-found value, and codesToEmoji skips table entries of 0 or below.
    return emojiCodeTable().value(code, 0);
}

bool CommonEmoji::isEmojiCode(const QString &code)
{
    return emojiCodeTable().contains(code);
}

bool CommonEmoji::carriesTypedText(int contentType)
{
    return contentType == 1 || contentType == 2 || contentType == 4 || contentType == 36;
}

bool CommonEmoji::emojiToCodes(QString &content)
{
    const QMap<int, QString> table = emojiTable();
    if (content.isEmpty() || table.isEmpty())
        return false;

    QString result;
    // copiedUpTo is the first index of content not yet in result; each replacement first appends
    // the slice up to the emoji, then its code.
    int copiedUpTo = 0;
    bool changed = false;
    const int length = content.size();
    for (int i = 0; i < length; ++i) {
        const QChar unit = content.at(i);
        // Only a proper pair is combined, so a broken pair never swallows the
        // character after it.
        if (unit.isHighSurrogate() && i + 1 < length && content.at(i + 1).isLowSurrogate()) {
            const uint codePoint = QChar::surrogateToUcs4(unit, content.at(i + 1));
            // A valid pair below U+1D000, or one the table lacks, is left in place: nothing is
            // appended now, and both units reach result later as part of an untouched slice.
            if (codePoint >= 0x1D000 && table.contains(int(codePoint))) {
                result += QStringRef(&content, copiedUpTo, i - copiedUpTo) + table.value(int(codePoint));
                // Steps over the low surrogate so copiedUpTo lands after the pair; U+1F620 at
                // indexes 3 and 4 leaves copiedUpTo at 5.
                ++i;
                copiedUpTo = i + 1;
                changed = true;
            }
            continue;
        }
        if (isSymbolEmojiUnit(unit.unicode()) && table.contains(unit.unicode())) {
            result += QStringRef(&content, copiedUpTo, i - copiedUpTo) + table.value(unit.unicode());
            // The selector is consumed with the symbol, so no selector is left after the code.
            if (i + 1 < length && isVariationSelector(content.at(i + 1).unicode()))
                ++i;
            copiedUpTo = i + 1;
            changed = true;
        }
    }
    if (changed) {
        result += QStringRef(&content, copiedUpTo, length - copiedUpTo);
        content = result;
    }
    return changed;
}

bool CommonEmoji::codesToEmoji(QString &content)
{
    static const QRegularExpression codePattern(QStringLiteral("/:ej[a-zA-Z0-9]+:"));
    const QMap<QString, int> table = emojiCodeTable();
    if (table.isEmpty())
        return false;

    QString result;
    int copiedUpTo = 0;
    bool changed = false;
    QRegularExpressionMatchIterator it = codePattern.globalMatch(content);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const auto found = table.constFind(match.captured());
        // An unknown code is someone's text, not a character to invent.
        if (found == table.constEnd() || found.value() <= 0 || found.value() > 0x10FFFF)
            continue;
        result += QStringRef(&content, copiedUpTo, match.capturedStart() - copiedUpTo);
        const int codePoint = found.value();
        // Above U+FFFF two UTF-16 units are needed; the range check above keeps the code point at
        // most U+10FFFF, so the pair is always well formed.
        if (codePoint > 0xFFFF) {
            ushort high = 0;
            ushort low = 0;
            toSurrogatePair(codePoint, high, low);
            result += QChar(high);
            result += QChar(low);
        } else {
            result += QChar(ushort(codePoint));
        }
        copiedUpTo = match.capturedEnd();
        changed = true;
    }
    if (changed) {
        result += QStringRef(&content, copiedUpTo, content.size() - copiedUpTo);
        content = result;
    }
    return changed;
}

void CommonEmoji::toSurrogatePair(int codePoint, ushort &high, ushort &low)
{
    // (cp >> 10) - 64 equals (cp - 0x10000) >> 10. For U+1F620, 0x1F620 >> 10 is 125, minus 64 is
    // 61 (0x3D), so high is 0xD83D; low is 0xDC00 | 0x220, which is 0xDE20.
    high = ushort(0xD800 | (((codePoint >> 10) - 64) & 0x3FF));
    low = ushort(0xDC00 | (codePoint & 0x3FF));
}

QString CommonEmoji::emoCodeToHtml(const QString &text, bool withSize, qint64 size)
{
    return EmoCommon::emoCodeToHtml(text, withSize, size);
}

QString CommonEmoji::htmlToEmoCode(const QString &text)
{
    return EmoCommon::htmlToEmoCode(text);
}

QString CommonEmoji::emoCodeToText(const QString &text)
{
    return EmoCommon::emoCodeToText(text);
}

QString CommonEmoji::getEmoCodeByImage(const QString &image)
{
    return EmoCommon::getCodeByImage(image);
}

QString CommonEmoji::getEmoImageByCode(const QString &code)
{
    return EmoCommon::getImageByCode(code);
}
