/*
 * Answers the presence clock's idle and full-screen questions by forwarding to the system helpers.
 */
#include "WinHelper.h"

#include "CFullScreenCheck.h"
#include "CIdleTime.h"

int WinHelper::getIdleSeconds() const
{
    return CIdleTime::idleSeconds();
}

bool WinHelper::isFullScreenAppActive() const
{
    return CFullScreenCheck::isFullScreenAppActive();
}
