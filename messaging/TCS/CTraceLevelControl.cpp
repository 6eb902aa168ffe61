/*
 * Looks up and changes the trace observables in their shared registry, by id or by name. Each
 * operation walks the registry afresh under the trace mutex, so a bulk change or listing is one
 * unit to other holders of that mutex. Nothing is remembered between calls: an observable
 * registered later misses earlier changes.
 */
#include "messaging/TCS/CTraceLevelControl.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <algorithm>

namespace TCS {

namespace {
// The caller must hold the trace mutex, and keep it while using the returned pointer. Ids may
// repeat: the earliest in the registry wins.
TCSI::CTraceObservable* findFirst(std::uint32_t id)
{
    for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
        if (observable->getId() == id) {
            return observable;
        }
    }
    return nullptr;
}
} // namespace

std::string CTraceLevelControl::getObservableName(std::uint32_t id) const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    TCSI::CTraceObservable* observable = findFirst(id);
    // The string is built before the guard releases the mutex, so the caller gets its own copy.
    return observable != nullptr ? observable->getName() : "???";
}

void CTraceLevelControl::setLevel(std::uint32_t id, std::int32_t level) const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    if (TCSI::CTraceObservable* observable = findFirst(id)) {
        observable->setMonitorLevel(level);
    }
}

void CTraceLevelControl::setAllLevels(std::int32_t level) const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
        observable->setMonitorLevel(level);
    }
}

void CTraceLevelControl::resetAllLevels() const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
        observable->resetMonitorLevel();
    }
}

void CTraceLevelControl::resetAllToDefaults() const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
        observable->resetLevel();
    }
}

void CTraceLevelControl::applyLevels(const std::vector<TraceLevelSetting>& settings) const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    for (const TraceLevelSetting& setting : settings) {
        // No break after a match, since observables may share a name. Settings apply in order:
        // "TCS" at 2, then "TCS" at 5, leaves 5. Unmatched names are skipped.
        for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
            if (setting.observable == observable->getName()) {
                observable->setLevel(setting.level);
            }
        }
    }
}

std::vector<std::string> CTraceLevelControl::getObservableNames() const
{
    std::vector<std::string> names;
    {
        BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
        for (const TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
            names.emplace_back(observable->getName());
        }
    }
    // unique drops only neighbouring duplicates, hence the sort first: TCS, BTI, TCS becomes BTI,
    // TCS, TCS, then BTI, TCS.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void CTraceLevelControl::writeObservables(BTI::ITypedWriter& writer) const
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
        // No count goes ahead of the entries; a level of -1 would leave as 4294967295.
        writer.writeULong(observable->getId())
            .writeCString(observable->getName())
            .writeULong(static_cast<std::uint32_t>(observable->getLevel()));
    }
}

} // namespace TCS
