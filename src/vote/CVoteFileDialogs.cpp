/*
 * Routes the open and the save file question each through a replaceable asker. When one is set it
 * answers; otherwise the parentless modal QFileDialog does.
 */
#include "CVoteFileDialogs.h"

#include <QFileDialog>

namespace {

CVoteFileDialogs::Asker &CVoteFileDialogs_openAsker()
{
    // A function-local static, made on first use and empty until a setter fills it. Setting an
    // empty asker brings the real dialog back.
    static CVoteFileDialogs::Asker asker;
    return asker;
}

CVoteFileDialogs::Asker &CVoteFileDialogs_saveAsker()
{
    static CVoteFileDialogs::Asker asker;
    return asker;
}

} // namespace

QString CVoteFileDialogs::getOpenFileName(const QString &caption, const QString &folder, const QString &filter)
{
    if (CVoteFileDialogs_openAsker())
        return CVoteFileDialogs_openAsker()(caption, folder, filter);
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

QString CVoteFileDialogs::getSaveFileName(const QString &caption, const QString &proposal, const QString &filter)
{
    if (CVoteFileDialogs_saveAsker())
        return CVoteFileDialogs_saveAsker()(caption, proposal, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, proposal, filter);
}

void CVoteFileDialogs::setOpenFileAsker(const Asker &asker)
{
    CVoteFileDialogs_openAsker() = asker;
}

void CVoteFileDialogs::setSaveFileAsker(const Asker &asker)
{
    CVoteFileDialogs_saveAsker() = asker;
}
