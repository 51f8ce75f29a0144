/*
 * Puts a SysMessage window behind the services interface. install registers a maker that builds a
 * new wrapper each time it is called, and each message is passed straight to the window the
 * wrapper owns.
 */
#include "CSysMessageShell.h"

#include "CShellServices.h"
#include "SysMessage.h"

CSysMessageShell::CSysMessageShell()
    : m_window(std::make_unique<SysMessage>())
{
}

CSysMessageShell::~CSysMessageShell() = default;

void CSysMessageShell::install()
{
    CShellServices::instance().sysMessage.set([] { return std::make_unique<CSysMessageShell>(); });
}

void CSysMessageShell::slot_showMessage(const MessageData &message)
{
    m_window->slot_showMessage(message);
}
