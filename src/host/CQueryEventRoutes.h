/*
 * Declares one static call that adds routes to a CMainEventTable.
 */
#pragma once

class CMainEventTable;
struct MainEventContext;

class CQueryEventRoutes
{
public:
    static void addTo(CMainEventTable &table, const MainEventContext &context);
};
