#pragma once

#include <QByteArray>
#include <QString>

// The pages and windows of the plug-ins that the main window embeds or opens.
class MainPageEvents
{
public:
    // System settings window and customer service.
    static void showSystemSettings(int page);
    static void openHotKeySettings();
    static void openClearFileWindow();
    static void openCustomerServicePage();

    // Contacts window.
    static void openContactPage(bool state);
    static void openAddContactPage();
    static void refreshOrgWidget();
    static void showSignatureEditor(const QString &text, int a, int b, int c, bool d, bool e);
    // Sent in the chat window's name.
    static void showUserCard(const QString &userId);
    static void post4689();
    static void relayToContacts4672(const QString &text);
    static void relayToContacts4677(const QString &text, bool state);
    static void post4272();
    static void post4907();
    static void send4247();
    // The profile settings asked for from the nickname tip box.
    static void showProfileSetting();

    // Feed.
    static void openDynamicPage(bool state, const QString &text, const QByteArray &data, int kind);
    static void openDynamicPage2(bool state, const QString &text, const QByteArray &data, int kind);
    // The feed page through whichever of the two the server has switched
    // on, the first one preferred; nothing when both are off.
    static void openDynamicPageByFeature(bool state, const QString &text, const QByteArray &data, int kind);
    static void notifyDynamicOffline(bool offline, int count, int requestType, const QString &noticeImgId);
    static void send4314(bool state);
    static void send4700();
    static void post4701(int value);
    static void post4698();

    // Main window state, told to the chat, contacts and feed pages.
    static void notifyWindowMaximized();
};
