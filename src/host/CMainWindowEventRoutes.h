#pragma once

class CMainEventTable;
struct MainEventContext;

// Notices from the plug-ins that the main window acts on: its state and
// pages, the session, counters and badges, secondary windows, and requests
// it relays to the plug-in that owns a page. None of them answers.
class CMainWindowEventRoutes
{
public:
    static void addTo(CMainEventTable &table, const MainEventContext &context);
};
