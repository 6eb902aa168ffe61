#include "framework/THMI/IWinThread.h"

#include "messaging/TCSI/assertionFailed.h"

namespace THMI {

namespace {
// Set once during start-up before other threads run, cleared in the tear-down.
IWinThread* g_holder = nullptr;
} // namespace

void IWinThread::setInstance(IWinThread* holder)
{
    TCSI_ASSERT_AT(g_holder == nullptr, 52);
    g_holder = holder;
}

IWinThread* IWinThread::getInstance()
{
    TCSI_ASSERT_AT(g_holder != nullptr, 45);
    return g_holder;
}

void IWinThread::terminateInstance()
{
    TCSI_ASSERT_AT(g_holder != nullptr, 37);
    g_holder->terminate();
    g_holder = nullptr;
}

bool IWinThread::hasInstance()
{
    return g_holder != nullptr;
}

} // namespace THMI
