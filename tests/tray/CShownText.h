#pragma once

#include <QString>
#include <QTextDocument>

// What the user reads of a label's text or a tool tip: Qt renders text that
// looks like markup and shows anything else as it stands.
class CShownText
{
public:
    CShownText() = delete;

    static QString of(const QString &text)
    {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
};
