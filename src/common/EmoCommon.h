#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// Converts emoticon shortcut codes ("/:wx", "/:ej1f620:") in message texts to
// and from their other forms: img tags showing the emoticon's picture, the
// bracketed description for plain-text notices, and single look-ups.
//
// The tables come from the global data object (filled by the emoticon loader)
// and are fetched afresh for every look-up and every conversion step, so a
// table replaced while a text is converted is picked up at the next step.
// Codes are matched case-sensitively; when several codes occur, the one that
// starts earliest wins, and among codes starting at the same place the first
// in ascending key order wins.
//
// Everything is static; the class is a QObject only so that plug-ins may
// parent one to their objects as they always have.
class EmoCommon : public QObject
{
    Q_OBJECT

public:
    explicit EmoCommon(QObject *parent = nullptr);
    ~EmoCommon() override;

    // The picture path of a code; empty when the code is unknown.
    static QString getImageByCode(const QString &code);
    // The first code, in key order, whose picture path equals the given one
    // exactly; empty when none does.
    static QString getCodeByImage(const QString &imagePath);

    // Every code replaced by an img tag with a file URL as its source. With
    // withSize set and a non-zero size the tag carries width and height in
    // pixels. A code that already stands as the source of an img tag only
    // has its source replaced.
    static QString emoCodeToHtml(const QString &text, bool withSize, qint64 size);
    // One step of emoCodeToHtml: moves the text up to and including the
    // earliest code from remaining to output (converted), or all of remaining
    // when no code is left. stepResult is the code's index in the key list,
    // or -1 when nothing was converted (the conversion is then complete).
    static void replaceFirstEmoCode(QString &remaining, int &stepResult, QString &output,
                                    bool withSize, qint64 size);

    // img tags whose source is a code ("<img src=\"/:wx\"/>", with or without
    // a blank before the slash) turned back into the code.
    static QString htmlToEmoCode(const QString &html);
    // Every code replaced by "[", its description and "]".
    static QString emoCodeToText(const QString &text);
    static bool containsEmoCode(const QString &text);

private:
    struct CodeMatch
    {
        int position = -1;
        int keyIndex = -1;
        QString key;
    };

    static QMap<QString, QString> codeTable();
    static QMap<QString, QString> explainTable();
    static CodeMatch findEarliestCode(const QString &text, const QMap<QString, QString> &table);
    static QString imageTagAttributes(bool withSize, qint64 size);
};
