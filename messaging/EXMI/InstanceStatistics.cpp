#include "messaging/EXMI/InstanceStatistics.h"

#include <atomic>

namespace EXMI {

namespace {
std::atomic<InstanceCounter> g_counter{nullptr};
std::atomic<std::int32_t> g_maxId{-1};
} // namespace

void installInstanceCounter(InstanceCounter counter, std::int32_t maxId)
{
    g_maxId.store(maxId);
    g_counter.store(counter);
}

void uninstallInstanceCounter()
{
    g_counter.store(nullptr);
    g_maxId.store(-1);
}

void forEachInstanceCount(void (*visit)(std::int32_t id, std::int32_t count))
{
    const InstanceCounter counter = g_counter.load();
    if (counter == nullptr) {
        return;
    }
    const std::int32_t maxId = g_maxId.load();
    for (std::int32_t id = 0; id <= maxId; ++id) {
        visit(id, counter(id));
    }
}

} // namespace EXMI
