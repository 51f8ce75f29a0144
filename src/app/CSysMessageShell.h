#pragma once

#include "SysMessageServices.h"

#include <memory>

class SysMessage;

// The main window's system-message pop-up: the tray's notice window, kept
// and destroyed with the window that holds this object.
class CSysMessageShell : public SysMessageServices
{
public:
    CSysMessageShell();
    ~CSysMessageShell() override;

    // Hands the maker to the main window's services.
    static void install();

    void slot_showMessage(const MessageData &message) override;

    SysMessage *window() const { return m_window.get(); }

private:
    std::unique_ptr<SysMessage> m_window;
};
