/*
 * Routes the three file dialogs of the emoticon flows either to a stored replacement function or
 * to QFileDialog's static dialogs, opened without a parent. Each answer lives in a function-local
 * static and stays set until it is replaced.
 */
#include "CEmoticonFileDialogs.h"

#include <QFileDialog>

namespace {

// The static is built on first use. An empty std::function tests false, so the desktop dialog is
// used until an answer is set.
CEmoticonFileDialogs::OpenFilesAnswer &emoticonOpenFilesAnswer()
{
    static CEmoticonFileDialogs::OpenFilesAnswer answer;
    return answer;
}

CEmoticonFileDialogs::FileAnswer &emoticonOpenFileAnswer()
{
    static CEmoticonFileDialogs::FileAnswer answer;
    return answer;
}

CEmoticonFileDialogs::FileAnswer &emoticonSaveFileAnswer()
{
    static CEmoticonFileDialogs::FileAnswer answer;
    return answer;
}

} // namespace

QStringList CEmoticonFileDialogs::openFiles(const QString &caption, const QString &folder, const QString &filter)
{
    // A set answer gets the same caption, folder and filter the dialog would have had, and its
    // result is returned unchanged.
    if (emoticonOpenFilesAnswer())
        return emoticonOpenFilesAnswer()(caption, folder, filter);
    return QFileDialog::getOpenFileNames(nullptr, caption, folder, filter);
}

QString CEmoticonFileDialogs::openFile(const QString &caption, const QString &folder, const QString &filter)
{
    if (emoticonOpenFileAnswer())
        return emoticonOpenFileAnswer()(caption, folder, filter);
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

QString CEmoticonFileDialogs::saveFile(const QString &caption, const QString &proposed, const QString &filter)
{
    if (emoticonSaveFileAnswer())
        return emoticonSaveFileAnswer()(caption, proposed, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, proposed, filter);
}

void CEmoticonFileDialogs::answerOpenFiles(const OpenFilesAnswer &answer)
{
    // The new answer serves every later call; it is not reset after one use.
    emoticonOpenFilesAnswer() = answer;
}

void CEmoticonFileDialogs::answerOpenFile(const FileAnswer &answer)
{
    emoticonOpenFileAnswer() = answer;
}

void CEmoticonFileDialogs::answerSaveFile(const FileAnswer &answer)
{
    emoticonSaveFileAnswer() = answer;
}
