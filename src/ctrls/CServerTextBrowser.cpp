/*
 * Turns off link following and answers every resource request with an empty value, logging the
 * refused name.
 */
#include "CServerTextBrowser.h"

#include "CLogManger.h"

CServerTextBrowser::CServerTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
}

QVariant CServerTextBrowser::loadResource(int, const QUrl &name)
{
    LOG_DEBUG << "CServerTextBrowser::loadResource refused " << name.toString();
    return QVariant();
}
