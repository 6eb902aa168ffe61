#pragma once
// The framework's handle-closing reactive: a thread that ends hands its own handle here, and
// this object's thread waits for that thread's end and closes the handle. Built and started by
// FWK::init, its thread is ended by FWK::end; the object itself lives until the process exits.
#include "framework/statecharts/FwReactive.h"
#include "platform/PlatformThread.h"

#include <atomic>

class FwThread;

using FwCloseHandleFunction = void (*)(platform::ThreadHandle handle);

// Waits without limit for the thread behind the handle, then closes the handle.
void fwCloseThreadHandle(platform::ThreadHandle handle);

class FwHandleCloser : public FwReactive {
public:
    static constexpr std::int32_t kCloseHandleEventId = 1;

    // The closer, built on the first call with the close function.
    static FwHandleCloser* instance(FwCloseHandleFunction closeFunction);
    static FwHandleCloser* existingInstance();

    // Sends the handle to the closer; without a running closer the handle is closed at once.
    static void closeLater(platform::ThreadHandle handle);
    // Queues the end-of-thread event on the closer's thread and waits up to 1000 ms for its end.
    static void endThread();

    bool startBehavior() override;
    void enterRootDefault() override;
    std::int32_t dispatchToRoot(std::int32_t eventId) override;

    FwThread* getCloserThread() const { return m_closerThread; }

private:
    explicit FwHandleCloser(FwCloseHandleFunction closeFunction);
    ~FwHandleCloser() override;
    struct Holder;
    void endOwnThread();
    void closeQueuedHandles();

    FwThread* m_closerThread;
    std::uint32_t m_started = 0;
    std::uint32_t m_state = 0;
    std::atomic<bool> m_threadEnded{false};
    FwCloseHandleFunction m_closeFunction;
};
