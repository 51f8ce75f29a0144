/*
 * Registers this object as the desktop URL handler for a fixed list of schemes plus any the test
 * adds, and records each URL handed to open until destruction unregisters every one of those
 * schemes.
 */
#include "CTestLinkCatcher.h"

#include <QDesktopServices>

CTestLinkCatcher::CTestLinkCatcher(const QStringList &moreSchemes)
    : m_schemes(QStringList{"http", "https", "mailto", "file", "ftp", "javascript", "orvane", "orvane-test"}
                + moreSchemes)
{
    // setUrlHandler calls the handler by method name, so open must stay a slot with this exact
    // name.
    for (const QString &scheme : qAsConst(m_schemes))
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

CTestLinkCatcher::~CTestLinkCatcher()
{
    for (const QString &scheme : qAsConst(m_schemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

QStringList CTestLinkCatcher::texts() const
{
    QStringList all;
    for (const QUrl &url : urls)
        all << url.toString();
    return all;
}

void CTestLinkCatcher::open(const QUrl &url)
{
    urls.append(url);
}
