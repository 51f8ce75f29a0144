#pragma once

class CHostServices;
class EventManager;
class MainSignalSender;
class PluginManager;

// What the branches of the main program's event handler act on. The program
// passes its singletons; tests pass their own.
struct MainEventContext
{
    CHostServices &services;
    MainSignalSender *signalSender;
    PluginManager *plugins;
    EventManager *bus;
};
