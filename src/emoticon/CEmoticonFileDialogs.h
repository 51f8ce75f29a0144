#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The file dialogs of the picker's add, import and export flows. Each asks
// the desktop's dialog unless an answer has been put in its place, which
// is how tests and scripted runs choose files without a dialog.
class CEmoticonFileDialogs
{
public:
    CEmoticonFileDialogs() = delete;

    using OpenFilesAnswer = std::function<QStringList(const QString &caption, const QString &folder,
                                                      const QString &filter)>;
    using FileAnswer = std::function<QString(const QString &caption, const QString &folderOrName,
                                             const QString &filter)>;

    static QStringList openFiles(const QString &caption, const QString &folder, const QString &filter);
    static QString openFile(const QString &caption, const QString &folder, const QString &filter);
    static QString saveFile(const QString &caption, const QString &proposed, const QString &filter);

    // An empty function puts the desktop's dialog back.
    static void answerOpenFiles(const OpenFilesAnswer &answer);
    static void answerOpenFile(const FileAnswer &answer);
    static void answerSaveFile(const FileAnswer &answer);
};
