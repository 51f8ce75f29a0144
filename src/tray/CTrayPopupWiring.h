#pragma once

struct CTrayPopupHooks;

// Puts the corner windows behind the tray manager's pop-up hooks. The
// manager itself only calls its hooks, so its tests run without windows;
// the program wires the real ones once at start-up.
class CTrayPopupWiring
{
public:
    CTrayPopupWiring() = delete;

    static void connectAll(CTrayPopupHooks &hooks);
};
