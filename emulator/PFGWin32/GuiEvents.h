#pragma once
// The control window's own events, handled by the environment's creator on the Windows UI thread.
// Each takes its blocks from a pool of 8 of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace PFGWin32 {

// The window thread runs: make the environment that feeds it. Carries the window thread's id.
class evPFGWin32Startup : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 19201;
    explicit evPFGWin32Startup(std::uint32_t threadId) : FwEvent(kId), windowThreadId(threadId) {}
    std::uint32_t windowThreadId;
};

// The manager goes: the creator deletes the environment and itself on the Windows UI thread.
class evPFGWin32Shutdown : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 19202;
    evPFGWin32Shutdown() : FwEvent(kId) {}
};

} // namespace PFGWin32
