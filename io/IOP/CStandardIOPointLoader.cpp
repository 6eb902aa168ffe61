/*
 * Manages one process-wide object behind a plain pointer: createInstance demands that the pointer
 * is null and deleteInstance that it is set, so the two calls must alternate, starting with a
 * creation.
 */
#include "io/IOP/CStandardIOPointLoader.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace IOP {

TCSI::CTraceObservable g_trace("IOP");

namespace {
// Set and cleared on the start-up thread only.
CStandardIOPointLoader* g_instance = nullptr;
} // namespace

void CStandardIOPointLoader::createInstance()
{
    TCSI_ASSERT(g_instance == nullptr);
    g_instance = new CStandardIOPointLoader;
}

void CStandardIOPointLoader::deleteInstance()
{
    TCSI_ASSERT(g_instance != nullptr);
    delete g_instance;
    // Without this reset getInstance would hand out a deleted object and the next createInstance
    // would fail its assertion.
    g_instance = nullptr;
}

CStandardIOPointLoader* CStandardIOPointLoader::getInstance()
{
    return g_instance;
}

} // namespace IOP
