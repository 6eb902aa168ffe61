#pragma once
// The sewing controller's callback of the length-measurement sensor: switches the sensor on and
// off (waiting, when the pattern asks for the sensor, until its presser foot is possible), and
// turns each counted travel of the sensor into the length SEW_LMS_CURRENT_LENGTH in millimetres.
// Thread: the sewing-controller manager's (its events and the sensor's messages). Owned by the
// sewing controller.
#include "drives/LMSI/CMsgLMSActivate.h"
#include "drives/LMSI/CMsgLMSValueChanged.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/core/ASwcObject.h"
#include "sewing_controller/SWC/core/SwcEvents.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CSwcOperations;
class ISewingController;
class CSwcLMSSensorCB_ROOT;
template <class Owner>
class CSwcLMSSensorCBState;

// The local value event, made on the stack and handed over synchronously.
class toLMSSensorValueChanged_CSwcLMSSensorCB_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31100;
    toLMSSensorValueChanged_CSwcLMSSensorCB_Event(std::int32_t value, bool absolute)
        : FwEvent(kId), value(value), absolute(absolute)
    {
    }
    std::int32_t value;
    bool absolute;
};

class CSwcLMSSensorCB : public ASwcObject,
                        public TCSI::CObservableReactive,
                        public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedReceiver,
                        public LMSI::CMsgLMSActivate::CMsgLMSActivateSender {
public:
    static constexpr std::int32_t kDefaultResolution = 333; // micrometres per count

    // A null controller is a programming error (assertion).
    CSwcLMSSensorCB(ISewingController* aController, FwThread* aThread);
    ~CSwcLMSSensorCB() override;

    // Traces a Warning when the statechart cannot start.
    bool startBehavior() override;
    // Tells the request groups which of their events is taken off the queue.
    std::int32_t consumeEvent(FwEvent* aEvent) override;
    void setOperations(CSwcOperations* aOperations) { myOperations = aOperations; }
    CSwcOperations* getOperations() const { return myOperations; }

    // On (or waiting for the presser foot) and off are one group: a request is dropped only while
    // the last of them queued is the same request. The foot's signal is queued unless one is
    // pending.
    void requestLMSSensorOn();
    void requestLMSSensorOff();
    void signalLmsPresserFootIsPossible();
    // Counts of the sensor, relative (false) or absolute (true); taken while active.
    void LMSSensorValueChanged(std::int32_t aValue, bool aAbsolute);
    void onMsgLMSValueChanged(LMSI::CMsgLMSValueChanged* aMessage) override;

    // Millimetres to counts: truncate(mm x 1000) / resolution, as integers. Counts to millimetres:
    // counts x resolution / 1000. The resolution is the last good SEW_LMS_TOOL_RESOLUTION.
    std::int32_t convertMmToLMSValue(float aMillimetres);
    float convertLMSValueToMm(std::int32_t aCounts);
    // The last length computed from the sensor, in millimetres.
    float getLMSValue() const { return myLMSValue; }
    std::int32_t getResolution() const { return myResolution; }
    // "inactive", "waitForLmsPresserFootNotification" or "active".
    const char* getActiveStateName() const;

private:
    friend class CSwcLMSSensorCBState<CSwcLMSSensorCB>;
    using State = CSwcLMSSensorCBState<CSwcLMSSensorCB>;

    void readResolution();
    void calcLMSValue(std::int32_t aValue, bool aAbsolute);
    void activate();
    void deactivate();
    std::int32_t onInactive(std::int32_t eventId);
    std::int32_t onWaiting(std::int32_t eventId);
    std::int32_t onActive(std::int32_t eventId);

    std::unique_ptr<CSwcLMSSensorCB_ROOT> myRoot;
    std::unique_ptr<State> myInactive, myWaiting, myActive;
    CSwcOperations* myOperations = nullptr;
    float myLMSValue = 0.0f;
    std::int32_t myResolution = kDefaultResolution;
    ISewingController* myController;
    SwcRequestGroup mySwitching;
};

} // namespace SWC
