/*
 * Keeps the process-wide lists of published values and statecharts and writes them out on request.
 * Two locks are involved: a global mutex guards the instance pointer, and the object's own lock
 * guards both lists. The lists hold pointers without owning them, so each observable has to remove
 * itself before it dies.
 */
#include "messaging/TCSI/CObservablesAdmin.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/CMemObserver.h"
#include "messaging/TCSI/IObservable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <mutex>

namespace TCSI {

namespace {

std::mutex g_instanceMutex;
CObservablesAdmin* g_instance = nullptr;

// Does nothing if the pointer is absent. That happens when an observable listed with a destroyed
// instance dies after getInstance() has created a new, empty one.
void removeFirst(std::vector<IObservable*>& list, IObservable* observable)
{
    auto found = std::find(list.begin(), list.end(), observable);
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace

void CObservablesAdmin::createInstance()
{
    getInstance();
}

// The mutex covers both test and creation, so two threads arriving together get the same object.
CObservablesAdmin* CObservablesAdmin::getInstance()
{
    std::lock_guard lock(g_instanceMutex);
    if (g_instance == nullptr) {
        g_instance = new CObservablesAdmin;
    }
    return g_instance;
}

CObservablesAdmin* CObservablesAdmin::findInstance()
{
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

void CObservablesAdmin::destroyInstance()
{
    std::lock_guard lock(g_instanceMutex);
    TCSI_ASSERT_AT(g_instance != nullptr, 47);
    // Leaves the listed observables alone; those still alive get null from findInstance() later
    // and skip their removal.
    delete g_instance;
    g_instance = nullptr;
}

void CObservablesAdmin::addValueObservable(IObservable* observable)
{
    TCSI_ASSERT_AT(observable != nullptr, 74);
    FwLockGuard guard(this);
    m_values.push_back(observable);
}

void CObservablesAdmin::addReactiveObservable(IObservable* observable)
{
    TCSI_ASSERT_AT(observable != nullptr, 82);
    FwLockGuard guard(this);
    m_reactives.push_back(observable);
}

void CObservablesAdmin::removeValueObservable(IObservable* observable)
{
    TCSI_ASSERT_AT(observable != nullptr, 90);
    FwLockGuard guard(this);
    removeFirst(m_values, observable);
}

void CObservablesAdmin::removeReactiveObservable(IObservable* observable)
{
    TCSI_ASSERT_AT(observable != nullptr, 107);
    FwLockGuard guard(this);
    removeFirst(m_reactives, observable);
}

void CObservablesAdmin::writeValueObservables(BTI::ITypedWriter& writer)
{
    // Held for the whole walk, so an observable being destroyed on another thread blocks in its
    // removal until the walk is over. A writeState() must not add or remove observables, as that
    // would change the vector being iterated.
    FwLockGuard guard(this);
    for (IObservable* observable : m_values) {
        observable->writeState(writer);
    }
}

void CObservablesAdmin::writeReactiveObservables(BTI::ITypedWriter& writer)
{
    FwLockGuard guard(this);
    for (IObservable* observable : m_reactives) {
        observable->writeState(writer);
    }
}

void CObservablesAdmin::writeLiveObjects(BTI::ITypedWriter& writer)
{
    // The counts belong to the memory observer, so its registry mutex is taken here instead of
    // this object's lock. It stays held while the map entries are referenced by the loop.
    BTI::CMutexGuard guard(MMU::CMemObserver::registryMutex());
    for (const auto& [className, counts] : MMU::CMemObserver::getClassCounts()) {
        writer.writeCString(className.c_str());
        writer.writeUShort(counts.current);
        writer.writeUShort(counts.peak);
    }
}

} // namespace TCSI
