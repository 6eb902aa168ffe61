#pragma once
// A temporary stop of the minimum-time manager: a window whose minimum time would need a speed
// below "MinSpeed" holds the shaft (speed 0 with braking) for the window's minimum time each time
// the shaft enters it, then lets it go. Thread: the drive manager's (its window callback and timer
// too). Owned by the minimum-time manager.
#include "drives/UMS/CMinTimeManager.h"
#include "drives/UMS/CWindowCB.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>
#include <memory>

namespace UMS {

class CTempStopControl_ROOT;
class CTempStopControl_waitMinTime;
class CTempStopControl_waitForWindow;

class CMinTimeManager::CTempStopControl : public FwReactive,
                                          public CWindowCB,
                                          public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum Event : std::int32_t {
        toTimeOut = 31000,
        toWindowReached = 31001,
    };

    // Registers at the window and starts at once: holding when the shaft is in the window.
    CTempStopControl(CMinTimeManager* manager, CManager2Encoder* window, FwThread* thread);
    // Leaves the window and stops the timer.
    ~CTempStopControl() override;

    bool isTempStopActive();
    CManager2Encoder* getWindow() const { return m_window; }

    void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                  void* receiverList) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    friend class CTempStopControl_ROOT;
    friend class CTempStopControl_waitMinTime;
    friend class CTempStopControl_waitForWindow;

    void setTempStopWindow();
    void resetTempStopWindow();
    std::int32_t onWaitMinTime(std::int32_t eventId);
    std::int32_t onWaitForWindow(std::int32_t eventId);
    template <std::int32_t Id>
    void inject();

    std::uint32_t m_waitTime;
    bool m_stopped = false;
    CManager2Encoder* m_window;
    CMinTimeManager* m_manager;

    std::unique_ptr<CTempStopControl_ROOT> m_root;
    std::unique_ptr<CTempStopControl_waitMinTime> m_waitMinTime;
    std::unique_ptr<CTempStopControl_waitForWindow> m_waitForWindow;
};

} // namespace UMS
