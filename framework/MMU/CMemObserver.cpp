/*
 * Construction and destruction only record an address as alive or dead in a shared map; no class
 * name is worked out there. getClassCounts does that later: it zeroes the current counts, walks
 * the map, erases dead entries and tallies the live ones by name. The registry and its mutex are
 * created on first use.
 */
#include "framework/MMU/CMemObserver.h"

#include "framework/BTI/CMutex.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/RunTimeClassName.h"

#include <typeinfo>

namespace MMU {

namespace {

struct Entry {
    bool alive = false;
    // The class named at construction; null: read from the object when counted.
    const std::type_info* type = nullptr;
};

// Never destroyed: observed static objects may die during exit.
struct Registry {
    // Object address -> entry; a dead entry stays until the next recount.
    std::map<const CMemObserver*, Entry> alive;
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
    markAlive(this, nullptr);
}

CMemObserver::CMemObserver(const std::type_info& type)
{
    markAlive(this, &type);
}

CMemObserver::CMemObserver(const CMemObserver& original)
{
    // Held across the lookup and markAlive, which locks again, so the original's entry cannot
    // change in between.
    BTI::CMutexGuard guard(registryMutex());
    auto found = registry().alive.find(&original);
    markAlive(this, found != registry().alive.end() ? found->second.type : nullptr);
}

CMemObserver::~CMemObserver()
{
    markDead(this);
}

void CMemObserver::markAlive(const CMemObserver* object, const std::type_info* type)
{
    BTI::CMutexGuard guard(registryMutex());
    // Overwrites a dead entry left by an earlier object at the same address.
    registry().alive[object] = Entry{true, type};
}

void CMemObserver::markDead(const CMemObserver* object)
{
    BTI::CMutexGuard guard(registryMutex());
    registry().alive[object].alive = false;
}

const CMemObserver::ClassCounts& CMemObserver::getClassCounts()
{
    BTI::CMutexGuard guard(registryMutex());
    Registry& r = registry();
    // Names are kept at zero rather than erased, since their peaks must survive.
    for (auto& [name, counts] : r.classes) {
        counts.current = 0;
    }
    for (auto entry = r.alive.begin(); entry != r.alive.end();) {
        if (!entry->second.alive) {
            entry = r.alive.erase(entry);
            continue;
        }
        const auto* object = entry->first;
        // CMemObserver is polymorphic, so typeid of the dereferenced pointer gives the object's
        // dynamic class.
        const std::type_info& type = entry->second.type != nullptr ? *entry->second.type : typeid(*object);
        Counts& counts = r.classes[BTI::runTimeClassName(type)];
        ++counts.current;
        // Recounts finding 3, 5 and 2 objects leave current 2 and peak 5.
        if (counts.current > counts.peak) {
            counts.peak = counts.current;
        }
        ++entry;
    }
    return r.classes;
}

} // namespace MMU
