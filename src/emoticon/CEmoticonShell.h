#pragma once

#include "EmoticonServices.h"

#include <QPointer>

class AddEmoSelectWidget;

// The emoticons as the main window reaches them: the two loaders it starts
// (the built-in packs after sign-in, the user's groups the first time the
// picker is asked for), the picker it places for a chat plug-in, and the
// add-to-group dialog it shows for pictures a plug-in offers.
class CEmoticonShell : public EmoticonServices
{
    Q_OBJECT

public:
    // Registers one shell with the main window's services for the rest of
    // the process.
    static void registerWithShell();
    // The shell registered.
    static CEmoticonShell *instance();

    void loadSysEmoticons(const QString &userId) override;
    void loadUserEmoticons(const QString &userId) override;
    QWidget *imageSelect() override;
    void openImageSelectFor(const QString &jid, int kind) override;
    void refreshImageSelectGroups() override;
    void setImageSelectExtrasVisible(bool visible) override;
    QWidget *addEmoticonWindow() override;
    void setAddEmoticonFiles(const QStringList &files) override;

signals:
    // A loader has published all it read.
    void signal_sysEmoticonsLoaded();
    void signal_userEmoticonsLoaded();

private:
    QPointer<AddEmoSelectWidget> m_addEmoticon;
};
