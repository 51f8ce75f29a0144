#pragma once

#include <QString>

// Emoji codes and the emoticon conversions offered through CommonFun.
// Reached as CommonFun::name; see CommonFun.h.
//
// In message bodies an emoji may travel as a text code: "/:ej", its code point
// in hexadecimal and ":" ("/:ej1f620:"). The two emoji tables of the global
// data object (filled by the emoticon loader from the emoji pack) map code
// points to codes and back; they are read afresh on every look-up.
class CommonEmoji
{
public:
    CommonEmoji() = delete;

    // The code of a code point; empty when the emoji table lacks it.
    static QString getEmojiCode(int codePoint);
    static bool isEmojiCodePoint(int codePoint);
    // The code point of a code; 0 when the code table lacks it.
    static int getEmojiCodePoint(const QString &code);
    static bool isEmojiCode(const QString &code);

    // Replaces the emoji characters of a text by their codes: supplementary
    // characters from U+1D000 and the symbols U+2100..U+27FF (U+263B
    // excepted) that the emoji table holds. A variation selector after such a
    // symbol goes with it. True when anything was replaced.
    static bool emojiToCodes(QString &content);
    // The same for a chat message's content, for the content types that carry
    // typed text (1 text, 2 font text, 4 rich text, 36); other messages are
    // left alone. The message is any record with getContentType, getContent
    // and setContent; its content is replaced only when something changed.
    template <class Message>
    static bool emojiToCodes(Message &message);

    // Replaces the known emoji codes of a text by their characters; a code the
    // table does not know stays as it was. True when anything was replaced.
    static bool codesToEmoji(QString &content);
    // The same for a chat message's content, whatever its content type.
    template <class Message>
    static void codesToEmoji(Message &message);

    // The UTF-16 surrogates of a code point above U+FFFF.
    static void toSurrogatePair(int codePoint, ushort &high, ushort &low);

    // Emoticon codes, forwarded to EmoCommon.
    static QString emoCodeToHtml(const QString &text, bool withSize, qint64 size);
    static QString htmlToEmoCode(const QString &text);
    static QString emoCodeToText(const QString &text);
    static QString getEmoCodeByImage(const QString &image);
    static QString getEmoImageByCode(const QString &code);

private:
    static bool carriesTypedText(int contentType);
};

template <class Message>
bool CommonEmoji::emojiToCodes(Message &message)
{
    if (!carriesTypedText(message.getContentType()))
        return false;
    QString content = message.getContent();
    if (!emojiToCodes(content))
        return false;
    message.setContent(content);
    return true;
}

template <class Message>
void CommonEmoji::codesToEmoji(Message &message)
{
    QString content = message.getContent();
    if (codesToEmoji(content))
        message.setContent(content);
}
