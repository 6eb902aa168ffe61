/*
 * Keeps the one installed tick timer factory in an atomic pointer, so that install, lookup and
 * uninstall need no lock; the factory is borrowed, not deleted here.
 */
#include "framework/statecharts/FwTickTimer.h"

#include <atomic>

namespace {
std::atomic<FwAbstractTickTimerFactory*> g_factory{nullptr};
} // namespace

bool FwTickTimerFactoryHook::install(FwAbstractTickTimerFactory* factory)
{
    FwAbstractTickTimerFactory* expected = nullptr;
    return factory != nullptr && g_factory.compare_exchange_strong(expected, factory);
}

FwAbstractTickTimerFactory* FwTickTimerFactoryHook::get()
{
    return g_factory.load();
}

void FwTickTimerFactoryHook::uninstall()
{
    g_factory.store(nullptr);
}
