#include "messaging/MSGI/MsgiInternal.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace MSGI::detail {

namespace {

// Written once by the releasing thread, read by every sending thread.
std::atomic<bool> g_released{false};

} // namespace

std::string runTimeClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(type.name());
}

bool isReleased()
{
    return g_released.load(std::memory_order_acquire);
}

void setReleased()
{
    g_released.store(true, std::memory_order_release);
}

} // namespace MSGI::detail
