#pragma once

#include "PluginInterface.h"

#include <QObject>
#include <QLabel>
#include <QPointer>

// A stand-in for one of the plug-ins whose page the main window embeds (the
// chat window, the contacts window), which are not part of this repository.
// Its page is a plain one that names it; it logs the events it receives. The
// name, GUID and role are fixed at build time, one module per stand-in.
// Like the real pages, it carries the window's minimise, maximise and close
// buttons at its top right, which ask the main program through the bus.
// The chat window's stand-in also has an emoticon button that asks for the
// main program's emoticon picker as a chat does (event 4814) and shows the
// emoticon chosen there (events 4815 and 4816).
class StandInPage : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    QString pluginName() override;
    // Type 0: the page, made on the first call; the window that embeds it
    // becomes its owner.
    QWidget *getWidget(int type) override;
    QObject *getMessageProcess() override;
    void setEventManager(QObject *bus) override;
    QString pluginId() override;
    void setGlobalData(CGlobalData *data) override;

protected:
    void customEvent(QEvent *event) override;

private:
    QWidget *makeTitleButtons(QWidget *page);
    QWidget *makeEmoticonRow(QWidget *page);
    void askForEmoticonPicker();
    void showChosenEmoticon(const QByteArray &payload);
    void sendToMainProgram(int messageId, const QByteArray &payload = {});

    QPointer<QWidget> m_page;
    QPointer<QWidget> m_emoticonButton;
    QPointer<QLabel> m_chosenPicture;
    QPointer<QLabel> m_chosenCode;
    QObject *m_bus = nullptr;
};
