#pragma once
// Collects the parameter values the sewing controller publishes and sends them once a timer
// period as parameter-changed messages, one per id with the latest value, in ascending id order,
// so that a burst of changes while a stitch is processed reaches the receivers as one group.
// Thread: the sewing controller's, which builds it; the timer ticks arrive there. Owned by the
// sewing controller (reached as CSewingController::CSwcMsgParameterChangedQueue).
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"

#include <cstdint>

namespace SWC {

class CSwcMsgParameterChangedQueue : public MSGI::CMsgTimer::CMsgTimerReceiver,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    // Starts the cyclic timer with the period at once. The timer receiver binds to the building
    // thread in either case: this framework's receivers always do (aBindThread is kept for the
    // callers' sake).
    CSwcMsgParameterChangedQueue(std::uint16_t aTimeOut, bool aBindThread);
    ~CSwcMsgParameterChangedQueue() override;

    // Replaces a pending parameter of the same id; sends nothing.
    void addParameter(const PARI::ParameterConstPtr& aParameter);
    // A running timer is stopped first: starting one that runs is fatal for the timer.
    void setTimeOut(std::uint16_t aTimeOut);
    void restart();
    // Pending parameters wait for the next tick after a restart.
    void stop();

    void enablePublishing() { m_publishingEnabled = true; }
    void disablePublishing() { m_publishingEnabled = false; }
    bool isPublishingEnabled() const { return m_publishingEnabled; }
    void setPublishingEnabled(bool enabled) { m_publishingEnabled = enabled; }

    std::int32_t getPendingCount() const { return m_pending.getCount(); }
    std::uint16_t getTimeOut() const { return m_timeOut; }

    // Publishes the pending parameters.
    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    bool m_publishingEnabled = true;
    PARI::CReadParamSet m_pending;
    std::uint16_t m_timeOut = 100;
};

} // namespace SWC
