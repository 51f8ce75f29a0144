#pragma once

#include <QTextBrowser>

// A text browser for rich text that came from the server (change logs,
// notices). It loads no resource the text names, neither pictures nor style
// sheets: a name such as "file:///dev/zero" would otherwise make the client
// read local files, or never finish reading. Links are not followed here;
// the owner decides what a clicked link opens.
class CServerTextBrowser : public QTextBrowser
{
public:
    explicit CServerTextBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};
