/*
 * Adds measured length increments to the control link of the segment being recorded, under the
 * control of a small statechart. Activation and segment requests are posted as events and change
 * the state later, while an increment passes through the chart synchronously and is recorded just
 * in the states that accept it. It goes to the remembered recording position first; only then may
 * that position move on to the current sewing position.
 */
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <cstdio>
#include <string>

namespace SWC {

class CSwcLMSUpdater_ROOT : public FWK::CRootState {};

template <class Owner>
class CSwcLMSUpdaterState : public FWK::CLeaf<Owner> {
public:
    CSwcLMSUpdaterState(const char* name, Owner* owner, FwState* parent, FwComponentState* root,
                        FWK::CStateActions<Owner> actions)
        : FWK::CLeaf<Owner>(owner, parent, root, actions), myName(name)
    {
    }
    const char* name() const { return myName; }

private:
    // Kept as a bare pointer, so the text must outlive the state; the updater's constructor passes
    // string literals.
    const char* myName;
};

template <class Owner>
class CSwcLMSUpdaterComposite : public FWK::COrState<Owner> {
public:
    CSwcLMSUpdaterComposite(Owner* owner, FwState* parent, FWK::CStateActions<Owner> actions)
        : FWK::COrState<Owner>(owner, parent, actions)
    {
    }
};

CSwcLMSUpdater* CSwcLMSUpdater::ourInstance = nullptr;
// Counts the increments still let pass before a new segment is taken over; followSewingPosition()
// moves it between 1 and 0.
std::int32_t CSwcLMSUpdater::ourSegmentChangeDelay = 1;

namespace {

std::string updaterName(const PARI::ParameterConstPtr& parameter)
{
    // An id without a name falls back to its decimal digits, so a trace line still identifies the
    // parameter.
    const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(parameter->getId()));
    return name != nullptr ? name : std::to_string(parameter->getId());
}

std::string updaterNumber(float value)
{
    char text[32];
    // Gives three decimals, e.g. 1.5 becomes "1.500"; snprintf cuts a longer text off at 31
    // characters and still terminates it.
    std::snprintf(text, sizeof text, "%3.3f", static_cast<double>(value));
    return text;
}

} // namespace

void CSwcLMSUpdater::createInstance(FwThread* aThread)
{
    if (ourInstance != nullptr) {
        return;
    }
    // The pointer is set before the start, so instance() already works for code that runs during
    // startBehavior(). A failed start is only traced: the updater stays in place and later calls
    // return at the check above.
    ourInstance = new CSwcLMSUpdater(aThread);
    if (!ourInstance->startBehavior()) {
        g_trace.line(TCSI::kTraceWarning, " CSwcLMSUpdater::startBehavior() failed !!!");
    }
}

void CSwcLMSUpdater::deleteInstance()
{
    // Clears the pointer before deleting, so getInstance() gives null rather than a half-destroyed
    // object while the destructor runs.
    CSwcLMSUpdater* updater = ourInstance;
    ourInstance = nullptr;
    delete updater;
}

CSwcLMSUpdater& CSwcLMSUpdater::instance()
{
    TCSI_ASSERT(ourInstance != nullptr);
    return *ourInstance;
}

CSwcLMSUpdater::CSwcLMSUpdater(FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcLMSUpdater"), myRoot(std::make_unique<CSwcLMSUpdater_ROOT>())
{
    using Actions = FWK::CStateActions<CSwcLMSUpdater>;
    FwComponentState* root = myRoot.get();
    // Parents are made before their children, because each child is given its parent's raw
    // pointer. The root encloses inactiveLMS and activeLMS; activeLMS encloses waitingOnFirst,
    // additional and the composite nonRecordable, which holds idle and lastConsumed.
    myInactiveLMS = std::make_unique<State>("inactiveLMS", this, root, root, Actions{&CSwcLMSUpdater::onInactive});
    myActiveLMS = std::make_unique<Composite>(this, root, Actions{&CSwcLMSUpdater::onActive});
    myWaitingOnFirst = std::make_unique<State>("waitingOnFirstLMSValue", this, myActiveLMS.get(), root,
                                               Actions{&CSwcLMSUpdater::onWaitingOnFirst});
    myNonRecordable = std::make_unique<Composite>(this, myActiveLMS.get(), Actions{&CSwcLMSUpdater::onNonRecordable});
    myIdle = std::make_unique<State>("idle", this, myNonRecordable.get(), root, Actions{});
    myLastConsumed = std::make_unique<State>("lastLMSValueConsumed", this, myNonRecordable.get(), root,
                                             Actions{&CSwcLMSUpdater::onLastConsumed});
    myAdditional = std::make_unique<State>("additionalLMSValue", this, myActiveLMS.get(), root,
                                           Actions{&CSwcLMSUpdater::onAdditional});
    myRoot->setDefault(myInactiveLMS.get());
    myActiveLMS->setDefault(myNonRecordable.get());
    myNonRecordable->setDefault(myIdle.get());
    setRootState(myRoot.get());
    // Owned through the process-wide pointer: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcLMSUpdater::~CSwcLMSUpdater()
{
    // Detaches the chart first: the state members are destroyed after this body but before the
    // base classes, which must not keep a pointer to a dead root.
    setRootState(nullptr);
}

std::int32_t CSwcLMSUpdater::consumeEvent(FwEvent* aEvent)
{
    // The groups are told before dispatch, so a request made by a handler is compared with what is
    // still queued, not with the event now being handled.
    myActivation.taken(*aEvent);
    mySegment.taken(*aEvent);
    return FwReactive::consumeEvent(aEvent);
}

void CSwcLMSUpdater::activateLMS()
{
    myActivation.post<evSwcActivateLMS>(*this);
}

void CSwcLMSUpdater::deactivateLMS()
{
    myActivation.post<evSwcDeactivateLMS>(*this);
}

void CSwcLMSUpdater::enterRecordableSegment()
{
    mySegment.post<evSwcEnterRecordableSegment>(*this);
}

void CSwcLMSUpdater::exitRecordableSegment()
{
    mySegment.post<evSwcExitRecordableSegment>(*this);
}

void CSwcLMSUpdater::updateLMSValue(const PARI::ParameterConstPtr& aParameter)
{
    // The event lives in this stack frame, so it must be handled before the call returns. In
    // inactiveLMS and idle no handler takes it and the increment is dropped.
    toSwcUpdateLMSValue_CSwcLMSUpdater_Event event(aParameter);
    consumeTrigger(&event);
}

// Adds the increment into the recording segment's control link, when there is one, then lets the
// recording position follow the sewing position.
void CSwcLMSUpdater::record(const PARI::ParameterConstPtr& aIncrement)
{
    if (aIncrement.isNull()) {
        return;
    }
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    const float increment = swcparam::numberOf(aIncrement);
    // Both indices can still be -1, before followSewingPosition() has taken a position over;
    // increments arriving then are traced as not updated and are not carried forward.
    if (processor != nullptr && myRecordingPattern >= 0 && myRecordingSegment >= 0) {
        const PARI::ParameterConstPtr link =
            processor->getControlInput(aIncrement->getId(), myRecordingPattern, myRecordingSegment, -1);
        if (link.isNull()) {
            g_trace.line(TCSI::kTraceWarning, "Parameter " + updaterName(aIncrement) + " not supported by ControlLink");
        } else {
            TCSI_ASSERT(link->getId() == aIncrement->getId());
            // Read before the write, because the trace after it reports the previous value.
            const float old = swcparam::numberOf(link);
            const PARI::ParameterPtr updated = CSWCHelper::relative2Abslolut(link, aIncrement, false);
            USPI::SElementAddress at;
            at.pattern = myRecordingPattern;
            at.segment = myRecordingSegment;
            if (!processor->setControlLinkValue(PARI::ParameterConstPtr(updated), &at, true, true, false,
                                                PARI::CParameter::eTemporaryLayer)) {
                g_trace.line(TCSI::kTraceWarning, "setControlLinkValueAt( " + updaterName(aIncrement) +
                                                      " )  failed  ControlLink returned false");
            }
            std::int32_t pattern = -1, segment = -1, action = -1;
            CSWCHelper::getElementIndices(pattern, segment, action);
            const std::string cells = " |  0  |  " + std::to_string(myRecordingPattern) + "  |  " +
                                      std::to_string(myRecordingSegment) + "  |  ";
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryManual,
                           "CSwcLMSUpdater::updateLMSValue()  Parameter " + updaterName(aIncrement) + " = " +
                               updaterNumber(swcparam::numberOf(PARI::ParameterConstPtr(updated))) + " at seg. " +
                               std::to_string(myRecordingSegment));
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                           "CSwcLMSUpdater::updateLMSValue()               LMS-OldValue auf position" + cells + " - " +
                               updaterNumber(old) + "mm");
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                           "CSwcLMSUpdater::updateLMSValue()               LMS-Delta (neues delta)  " + cells + " - " +
                               updaterNumber(increment) + "mm");
        }
    } else {
        g_trace.line(TCSI::kTraceInfo,
                     "LMS-Delta " + updaterNumber(increment) + "mm   NOT Updated   NOT Updated   NOT Updated  C0 / P" +
                         std::to_string(myRecordingPattern) + " / S" + std::to_string(myRecordingSegment));
    }
    // Comes after the write, so the increment that completes a segment change still counts for the
    // old segment.
    followSewingPosition();
}

// Example with segment 2 recorded, delay 1 and sewing now in segment 3: the first increment is
// added to 2 and lowers the delay to 0; the second is also added to 2, then the segment becomes 3
// and the delay 1 again; the third is the first one added to 3.
void CSwcLMSUpdater::followSewingPosition()
{
    std::int32_t pattern = -1, segment = -1, action = -1;
    CSWCHelper::getElementIndices(pattern, segment, action);
    myRecordingPattern = pattern;
    if (myRecordingSegment == segment) {
        return;
    }
    if (ourSegmentChangeDelay > 0) {
        --ourSegmentChangeDelay;
        return;
    }
    if (USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor()) {
        processor->leaveRecordedSegment(myRecordingPattern, myRecordingSegment);
    }
    myRecordingSegment = segment;
    ourSegmentChangeDelay = 1;
}

std::int32_t CSwcLMSUpdater::onInactive(std::int32_t eventId)
{
    if (eventId != evSwcActivateLMS::kId) {
        return kNotConsumed;
    }
    FWK::changeState(myRoot.get(), myActiveLMS.get());
    return kConsumed;
}

// Handles deactivation for all the leaves below activeLMS, since none of their handlers consumes
// that event.
std::int32_t CSwcLMSUpdater::onActive(std::int32_t eventId)
{
    if (eventId != evSwcDeactivateLMS::kId) {
        return kNotConsumed;
    }
    FWK::changeState(myRoot.get(), myInactiveLMS.get());
    return kConsumed;
}

std::int32_t CSwcLMSUpdater::onNonRecordable(std::int32_t eventId)
{
    if (eventId != evSwcEnterRecordableSegment::kId) {
        return kNotConsumed;
    }
    // From idle the recording position starts anew; after the last value it stays.
    if (myRoot->getActiveLeaf() == myIdle.get()) {
        myRecordingPattern = -1;
        myRecordingSegment = -1;
    }
    g_trace.line(TCSI::kTraceInfo, " ******* EnterRecordableSegment *******");
    FWK::changeState(myRoot.get(), myWaitingOnFirst.get());
    return kConsumed;
}

// An exit request is consumed neither here nor in onActive(), so the wait goes on until an
// increment or a deactivation arrives.
std::int32_t CSwcLMSUpdater::onWaitingOnFirst(std::int32_t eventId)
{
    if (eventId != toSwcUpdateLMSValue_CSwcLMSUpdater_Event::kId) {
        return kNotConsumed;
    }
    record(static_cast<const toSwcUpdateLMSValue_CSwcLMSUpdater_Event*>(getCurrentEvent())->parameter);
    g_trace.line(TCSI::kTraceInfo, " ******* UpdateLMS *******");
    FWK::changeState(myRoot.get(), myAdditional.get());
    return kConsumed;
}

// Stays in this state for any number of increments. The exit request leads to lastLMSValueConsumed
// rather than to idle, so one more increment can still be recorded.
std::int32_t CSwcLMSUpdater::onAdditional(std::int32_t eventId)
{
    if (eventId == toSwcUpdateLMSValue_CSwcLMSUpdater_Event::kId) {
        record(static_cast<const toSwcUpdateLMSValue_CSwcLMSUpdater_Event*>(getCurrentEvent())->parameter);
        return kConsumed;
    }
    if (eventId != evSwcExitRecordableSegment::kId) {
        return kNotConsumed;
    }
    g_trace.line(TCSI::kTraceInfo, " ******* ExitRecordableSegment *******");
    FWK::changeState(myRoot.get(), myLastConsumed.get());
    return kConsumed;
}

// Takes one late increment after the segment was left, then goes idle, where further ones are
// dropped. If a new recordable segment is entered before that increment, onNonRecordable() handles
// it and keeps the recording position.
std::int32_t CSwcLMSUpdater::onLastConsumed(std::int32_t eventId)
{
    if (eventId != toSwcUpdateLMSValue_CSwcLMSUpdater_Event::kId) {
        return kNotConsumed;
    }
    record(static_cast<const toSwcUpdateLMSValue_CSwcLMSUpdater_Event*>(getCurrentEvent())->parameter);
    g_trace.line(TCSI::kTraceInfo, " ******* UpdateLMS *******");
    FWK::changeState(myRoot.get(), myIdle.get());
    return kConsumed;
}

const char* CSwcLMSUpdater::getActiveStateName() const
{
    // The downcast holds because every leaf in this chart is a State; a leaf of another type would
    // break it.
    const auto* leaf = static_cast<const State*>(myRoot->getActiveLeaf());
    return leaf != nullptr ? leaf->name() : "";
}

} // namespace SWC
