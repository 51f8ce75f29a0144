#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes every link the program hands to the desktop (QDesktopServices::
// openUrl) while it lives, so a test reads what would have been opened and
// nothing starts a browser, a mail program or a file manager. It catches the
// web, mail, local files and the other schemes a hostile link might use, so
// a refused link shows as an empty list rather than as a program started.
class CTestLinkCatcher : public QObject
{
    Q_OBJECT

public:
    // More schemes to catch, for tests that hand out links of their own.
    explicit CTestLinkCatcher(const QStringList &moreSchemes = {});
    ~CTestLinkCatcher() override;

    // The links caught, as written.
    QStringList texts() const;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};
