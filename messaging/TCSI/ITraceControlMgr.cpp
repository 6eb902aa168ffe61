/*
 * Keeps the process-wide manager pointer in an atomic, with an initialising and a plain read.
 */
#include "messaging/TCSI/ITraceControlMgr.h"

#include <atomic>

namespace TCSI {

namespace {
std::atomic<ITraceControlMgr*> g_manager{nullptr};
} // namespace

ITraceControlMgr* ITraceControlMgr::getInstance()
{
    ITraceControlMgr* manager = g_manager.load();
    if (manager != nullptr) {
        // Runs on every fetch, so initialize must tolerate repeated calls.
        manager->initialize();
    }
    return manager;
}

ITraceControlMgr* ITraceControlMgr::peekInstance()
{
    return g_manager.load();
}

void ITraceControlMgr::setInstance(ITraceControlMgr* manager)
{
    g_manager.store(manager);
}

} // namespace TCSI
