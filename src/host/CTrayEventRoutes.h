#pragma once

class CMainEventTable;
struct MainEventContext;

// Notices from the plug-ins for the tray icon and its pop-up boxes: login
// state of the icon, unread messages, urgent messages, remote control, call
// invitations and file offers, and the contact warning of the main window.
// None of them answers.
class CTrayEventRoutes
{
public:
    static void addTo(CMainEventTable &table, const MainEventContext &context);
};
