#pragma once
// A tick timer on a thread of its own: it sleeps for its period and then calls its callback,
// until it is deleted. The idle timer is the same loop without a period at the idle priority.
#include "framework/statecharts/FwTickTimer.h"
#include "platform/PlatformThread.h"

#include <cstdint>

class FwOsTickTimer : public FwTickTimer {
public:
    // periodMs 0 makes an idle timer.
    FwOsTickTimer(std::uint32_t periodMs, FwTickCallback callback, void* argument, std::int32_t priority);
    ~FwOsTickTimer() override;

    platform::ThreadHandle getThreadHandle() const { return m_handle; }
    std::uint32_t getThreadId() const { return m_threadId; }

private:
    struct Loop;
    static std::uint32_t run(void* loop);

    Loop* m_loop = nullptr;
    platform::ThreadHandle m_handle = nullptr;
    std::uint32_t m_threadId = 0;
};
