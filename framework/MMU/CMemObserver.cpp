#include "framework/MMU/CMemObserver.h"

#include "framework/BTI/CMutex.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/RunTimeClassName.h"

#include <typeinfo>

namespace MMU {

namespace {

// Never destroyed: observed static objects may die during exit.
struct Registry {
    // Object address -> alive; a dead entry stays until the next recount.
    std::map<const CMemObserver*, bool> alive;
    CMemObserver::ClassCounts classes;
};

Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

} // namespace

BTI::CMutex& CMemObserver::registryMutex()
{
    // Never destroyed, as the registry.
    static BTI::CMutex* mutex = new BTI::CMutex;
    return *mutex;
}

CMemObserver::CMemObserver()
{
    markAlive(this);
}

CMemObserver::CMemObserver(const CMemObserver&)
{
    markAlive(this);
}

CMemObserver::~CMemObserver()
{
    markDead(this);
}

void CMemObserver::markAlive(const CMemObserver* object)
{
    BTI::CMutexGuard guard(registryMutex());
    registry().alive[object] = true;
}

void CMemObserver::markDead(const CMemObserver* object)
{
    BTI::CMutexGuard guard(registryMutex());
    registry().alive[object] = false;
}

const CMemObserver::ClassCounts& CMemObserver::getClassCounts()
{
    BTI::CMutexGuard guard(registryMutex());
    Registry& r = registry();
    for (auto& [name, counts] : r.classes) {
        counts.current = 0;
    }
    for (auto entry = r.alive.begin(); entry != r.alive.end();) {
        if (!entry->second) {
            entry = r.alive.erase(entry);
            continue;
        }
        Counts& counts = r.classes[BTI::runTimeClassName(typeid(*entry->first))];
        ++counts.current;
        if (counts.current > counts.peak) {
            counts.peak = counts.current;
        }
        ++entry;
    }
    return r.classes;
}

} // namespace MMU
