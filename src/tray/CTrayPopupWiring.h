#pragma once

class SystemTrayManager;

// Puts the corner windows behind the tray manager's pop-up hooks and brings
// their answers back to it. The manager itself only calls its hooks, so its
// tests run without windows; the program wires the real ones once at
// start-up.
class CTrayPopupWiring
{
public:
    CTrayPopupWiring() = delete;

    static void connectAll(SystemTrayManager &tray);

private:
    static void connectUnreadBox(SystemTrayManager &tray);
    static void connectNotices(SystemTrayManager &tray);
    static void connectRemoteControl(SystemTrayManager &tray);
    static void connectCalls(SystemTrayManager &tray);
};
