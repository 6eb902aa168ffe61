#include "host_link/UCSWin32/CUCSWin32MGR.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UCSWin32 {

TCSI::CTraceObservable g_trace("UCSWin32");

namespace {
// Set and cleared on the start-up thread only.
CUCSWin32MGR* g_instance = nullptr;
} // namespace

void CUCSWin32MGR::createInstance()
{
    TCSI_ASSERT(g_instance == nullptr);
    g_instance = new CUCSWin32MGR;
}

void CUCSWin32MGR::deleteInstance()
{
    TCSI_ASSERT(g_instance != nullptr);
    delete g_instance;
    g_instance = nullptr;
}

CUCSWin32MGR* CUCSWin32MGR::existingInstance()
{
    return g_instance;
}

} // namespace UCSWin32
