/*
 * Resets the fake window's answers and hooks. The two calls that can run a test hook journal their
 * line first and then run the hook.
 */
#include "FakeMainWindow.h"

void FakeMainWindow::reset()
{
    state = WindowState();
    cloudAnswer = CloudUserData();
    whileQuerying = nullptr;
    whileApplyingSwitches = nullptr;
}

void FakeMainWindow::applyFeatureSwitches()
{
    m_journal.record("applyFeatureSwitches");
    if (whileApplyingSwitches)
        whileApplyingSwitches();
}

CloudUserData FakeMainWindow::queryCloudUser()
{
    m_journal.record("queryCloudUser");
    if (whileQuerying)
        whileQuerying();
    return cloudAnswer;
}
