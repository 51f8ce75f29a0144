#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The emoticons as the main window starts and opens them: the loader, the
// picker the chat windows ask for and the window that adds pictures to the
// user's own emoticons. Until the emoticons register with CShellServices,
// nothing is loaded and neither window exists.
class EmoticonServices : public QObject
{
    Q_OBJECT

public:
    ~EmoticonServices() override = default;

    // Loads the built-in emoticon packs for the user, on the loader's thread.
    virtual void loadSysEmoticons(const QString &) {}
    // Loads the user's own emoticons, on the loader's thread.
    virtual void loadUserEmoticons(const QString &) {}

    // The picker, made on first use and kept; null when there is none.
    virtual QWidget *imageSelect() { return nullptr; }
    // Remembers who asks. Asked again for the type it opened last, the
    // picker closes when it is up and comes up otherwise; for another type
    // it comes up on its first tab.
    virtual void openImageSelectFor(const QString &, int) {}
    virtual void refreshImageSelectGroups() {}
    // Shows or hides the picker's extra tabs.
    virtual void setImageSelectExtrasVisible(bool) {}

    // The add-emoticon window, made on first use with no parent and kept;
    // null when there is none.
    virtual QWidget *addEmoticonWindow() { return nullptr; }
    // The picture files the add-emoticon window offers.
    virtual void setAddEmoticonFiles(const QStringList &) {}

signals:
    // The add-emoticon window found one of its pictures gone.
    void signal_picNotexist();
};
