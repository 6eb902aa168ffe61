#include "messaging/MSGI/MsgiInternal.h"

#include <atomic>

namespace MSGI::detail {

namespace {

// Written once by the releasing thread, read by every sending thread.
std::atomic<bool> g_released{false};

} // namespace

bool isReleased()
{
    return g_released.load(std::memory_order_acquire);
}

void setReleased()
{
    g_released.store(true, std::memory_order_release);
}

void clearReleased()
{
    g_released.store(false, std::memory_order_release);
}

} // namespace MSGI::detail
