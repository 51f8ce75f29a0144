#pragma once

class CMainEventTable;
struct MainEventContext;

// Notices from the plug-ins that the main program passes on as signals of
// MainSignalSender: login, connection, profile, contacts, registration,
// downloads and skins. None of them answers.
class CSignalEventRoutes
{
public:
    static void addTo(CMainEventTable &table, const MainEventContext &context);
};
