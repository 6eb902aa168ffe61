#pragma once
// The length-measurement updater: while the sensor is on and a recordable segment is sewn, it adds
// each measured length increment into that segment's SEW_LMS_CURRENT_LENGTH in the processor; the
// recording position follows the sewing position, a segment change taken over only on the second
// increment that sees it. One per process, made by the sewing controller's constructor and
// deleted by its destructor. Thread: the sewing-controller manager's.
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWC/core/ASwcObject.h"
#include "sewing_controller/SWC/core/SwcEvents.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CSwcLMSUpdater_ROOT;
template <class Owner>
class CSwcLMSUpdaterState;
template <class Owner>
class CSwcLMSUpdaterComposite;

// The local update event, made on the stack and handed over synchronously.
class toSwcUpdateLMSValue_CSwcLMSUpdater_Event : public FwEvent {
public:
    static constexpr std::int32_t kId = 31101;
    explicit toSwcUpdateLMSValue_CSwcLMSUpdater_Event(PARI::ParameterConstPtr parameter)
        : FwEvent(kId), parameter(std::move(parameter))
    {
    }
    PARI::ParameterConstPtr parameter;
};

class CSwcLMSUpdater : public ASwcObject, public TCSI::CObservableReactive {
public:
    // Makes the process-wide updater on the thread and starts it, once; later calls do nothing.
    static void createInstance(FwThread* aThread);
    static void deleteInstance();
    // The updater; none is a programming error (assertion).
    static CSwcLMSUpdater& instance();
    // The updater, or null when there is none.
    static CSwcLMSUpdater* getInstance() { return ourInstance; }

    ~CSwcLMSUpdater() override;
    // Tells the request groups which of their events is taken off the queue.
    std::int32_t consumeEvent(FwEvent* aEvent) override;

    // Activation and deactivation are one request group, entering and leaving a recordable
    // segment another: a request is dropped only while the last of its group queued is the same
    // request.
    void activateLMS();
    void deactivateLMS();
    void enterRecordableSegment();
    void exitRecordableSegment();
    // An increment of SEW_LMS_CURRENT_LENGTH (millimetres), recorded when the state says so.
    void updateLMSValue(const PARI::ParameterConstPtr& aParameter);

    // The leaf active now ("inactiveLMS", "idle", "waitingOnFirstLMSValue", ...).
    const char* getActiveStateName() const;
    std::int32_t getRecordingPattern() const { return myRecordingPattern; }
    std::int32_t getRecordingSegment() const { return myRecordingSegment; }
    // The process-wide segment-change delay (see the class comment); 1 at start.
    static std::int32_t getSegmentChangeDelay() { return ourSegmentChangeDelay; }

private:
    friend class CSwcLMSUpdaterState<CSwcLMSUpdater>;
    friend class CSwcLMSUpdaterComposite<CSwcLMSUpdater>;
    using State = CSwcLMSUpdaterState<CSwcLMSUpdater>;
    using Composite = CSwcLMSUpdaterComposite<CSwcLMSUpdater>;

    explicit CSwcLMSUpdater(FwThread* aThread);
    void record(const PARI::ParameterConstPtr& aIncrement);
    void followSewingPosition();
    std::int32_t onInactive(std::int32_t eventId);
    std::int32_t onActive(std::int32_t eventId);
    std::int32_t onNonRecordable(std::int32_t eventId);
    std::int32_t onWaitingOnFirst(std::int32_t eventId);
    std::int32_t onAdditional(std::int32_t eventId);
    std::int32_t onLastConsumed(std::int32_t eventId);

    std::unique_ptr<CSwcLMSUpdater_ROOT> myRoot;
    std::unique_ptr<State> myInactiveLMS;
    std::unique_ptr<Composite> myActiveLMS, myNonRecordable;
    std::unique_ptr<State> myWaitingOnFirst, myIdle, myLastConsumed, myAdditional;
    std::int32_t myRecordingPattern = -1;
    std::int32_t myRecordingSegment = -1;
    SwcRequestGroup myActivation;
    SwcRequestGroup mySegment;
    static CSwcLMSUpdater* ourInstance;
    static std::int32_t ourSegmentChangeDelay;
};

} // namespace SWC
