/*
 * Keeps two function pointers and the highest id in separate atomics, with the counter as the
 * switch for the walk: it is stored last, cleared first and read first.
 */
#include "messaging/EXMI/InstanceStatistics.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace EXMI {

namespace {
std::atomic<InstanceCounter> g_counter{nullptr};
std::atomic<InstanceNamer> g_namer{nullptr};
std::atomic<std::int32_t> g_maxId{-1};
} // namespace

void installInstanceCounter(InstanceCounter counter, InstanceNamer namer, std::int32_t maxId)
{
    TCSI_ASSERT(counter != nullptr && namer != nullptr);
    g_maxId.store(maxId);
    g_namer.store(namer);
    // Published last, so a walk that finds this counter also finds its maximum.
    g_counter.store(counter);
}

void uninstallInstanceCounter()
{
    g_counter.store(nullptr);
    g_namer.store(nullptr);
    g_maxId.store(-1);
}

const char* instanceNameOf(std::int32_t id)
{
    const InstanceNamer namer = g_namer.load();
    return namer != nullptr ? namer(id) : "UNDEF";
}

void forEachInstanceCount(void (*visit)(std::int32_t id, std::int32_t count))
{
    const InstanceCounter counter = g_counter.load();
    if (counter == nullptr) {
        return;
    }
    const std::int32_t maxId = g_maxId.load();
    // A maximum of 2 visits 0, 1 and 2; the -1 left by uninstalling makes the loop empty.
    for (std::int32_t id = 0; id <= maxId; ++id) {
        visit(id, counter(id));
    }
}

} // namespace EXMI
