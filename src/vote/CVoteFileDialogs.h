#pragma once

#include <QString>

#include <functional>

// The file dialogs of the vote windows: choosing a picture for a vote
// choice, the file a vote's result is exported to and the copy of an
// option picture. Each asks the desktop's modal dialog without a parent;
// tests put an answer of their own in its place.
class CVoteFileDialogs
{
public:
    // (caption, start folder or proposed file, filter) to the chosen path,
    // empty when cancelled.
    using Asker = std::function<QString(const QString &, const QString &, const QString &)>;

    CVoteFileDialogs() = delete;

    static QString getOpenFileName(const QString &caption, const QString &folder, const QString &filter);
    static QString getSaveFileName(const QString &caption, const QString &proposal, const QString &filter);

    // Replaces the dialogs until given an empty asker.
    static void setOpenFileAsker(const Asker &asker);
    static void setSaveFileAsker(const Asker &asker);
};
