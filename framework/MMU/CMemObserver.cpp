#include "framework/MMU/CMemObserver.h"

#include <mutex>
#include <typeinfo>

namespace MMU {

namespace {

// Never destroyed: observed static objects may die during exit.
struct Registry {
    std::mutex mutex;
    std::map<const CMemObserver*, bool> alive;
    CMemObserver::ClassCounts classes;
};

Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

} // namespace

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
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.alive[object] = true;
}

void CMemObserver::markDead(const CMemObserver* object)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.alive[object] = false;
}

const CMemObserver::ClassCounts& CMemObserver::getClassCounts()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [name, counts] : r.classes) {
        counts.current = 0;
    }
    for (auto entry = r.alive.begin(); entry != r.alive.end();) {
        if (!entry->second) {
            entry = r.alive.erase(entry);
            continue;
        }
        Counts& counts = r.classes[typeid(*entry->first).name()];
        ++counts.current;
        if (counts.current > counts.peak) {
            counts.peak = counts.current;
        }
        ++entry;
    }
    return r.classes;
}

} // namespace MMU
