#include "platform/PlatformTime.h"

#include <chrono>

namespace platform {

std::uint64_t performanceCounter()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace platform
