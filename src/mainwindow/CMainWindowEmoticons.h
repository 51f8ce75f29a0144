#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// The two emoticon windows that the chat windows open through the main
// window: the picker, placed against the point the requester gives, and
// the window that adds pictures to the user's own emoticons. Both belong
// to the emoticons (EmoticonServices); this keeps what the main window
// holds of them and loads the user's own emoticons the first time the
// picker is asked for.
class CMainWindowEmoticons
{
public:
    // Opens the picker for the requester and the type with its bottom edge
    // at pos; extras shows or hides its extra tabs.
    void showImageSelect(const QString &requester, const QPoint &pos, int type, bool extras);
    bool isImageSelectVisible() const;
    // Gives the add-emoticon window the files, shows it and centres it on
    // the available area of its screen.
    void showAddEmoticon(const QStringList &files);

    // Where the picker of that height goes: its bottom edge at pos, or its
    // top at pos when it would otherwise rise above top.
    static QPoint imageSelectPosition(const QPoint &pos, int height, int top);
    // The top-left corner that centres a window of that size in the area.
    static QPoint centredIn(const QRect &area, const QSize &size);

private:
    // The picker, taken from the emoticons when still unknown.
    QWidget *imageSelect();
    void loadUserEmoticonsOnce();

    QPointer<QWidget> m_imageSelect;
    QPointer<QWidget> m_addEmoticon;
    bool m_userEmoticonsLoaded = false;
};
