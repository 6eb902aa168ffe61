#pragma once
// Package-internal: takes the encoder's synchronisation (the position source calls it at once,
// or "diSyncState" reads 1 while it is polled every 20 ms) and lets the window manager evaluate
// its windows. The source's callback only fills the preallocated event and posts it; the rest
// runs on the drive's thread. A second synchronisation is warned about and taken again.
// Thread: the drive's. Owned by the window manager.
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/evUMSEncoder.h"
#include "framework/statecharts/FwReactive.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "messaging/MSGI/CMsgTimer.h"

namespace UMS {

class CWindowEncoderManager::CSyncObserver : public FwReactive,
                                             public IOPI::IInterruptCB,
                                             public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr std::uint32_t kPollingMs = 20;

    // On the drive's thread. Finds "diSyncState" and, when it is there, starts polling it.
    explicit CSyncObserver(CWindowEncoderManager* manager);
    ~CSyncObserver() override;

    void onPositionReached(std::int32_t position, bool forward) override;
    void onInterrupt() override;
    std::int32_t consumeEvent(FwEvent* event) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    bool isSyncSeen() const { return m_syncSeen; }

private:
    bool m_syncSeen = false;
    evUMSEncoder m_syncEvent;
    CWindowEncoderManager* m_manager;
    IOPI::IDigitalInput* m_syncState = nullptr;
};

} // namespace UMS
