#include "platform/EndRequest.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex g_endMutex;
EndRequestHandler g_endHandler;

} // namespace

EndRequestHandler installEndRequestHandler(EndRequestHandler handler)
{
    const std::lock_guard<std::mutex> lock(g_endMutex);
    return std::exchange(g_endHandler, std::move(handler));
}

bool requestProgramEnd()
{
    EndRequestHandler handler;
    {
        const std::lock_guard<std::mutex> lock(g_endMutex);
        handler = g_endHandler;
    }
    // Called outside the lock: the handler may install another one.
    if (!handler) {
        return false;
    }
    handler();
    return true;
}

} // namespace platform
