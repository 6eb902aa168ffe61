#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>
#include <string>

namespace SWC {

namespace {

constexpr std::uint16_t kSewLmsToolResolution = 209; // SEW_LMS_TOOL_RESOLUTION
constexpr std::uint16_t kSewLmsCurrentLength = 118;  // SEW_LMS_CURRENT_LENGTH

} // namespace

class CSwcLMSSensorCB_ROOT : public FWK::CRootState {};

template <class Owner>
class CSwcLMSSensorCBState : public FWK::CLeaf<Owner> {
public:
    CSwcLMSSensorCBState(const char* name, Owner* owner, FwState* parent, FwComponentState* root,
                         FWK::CStateActions<Owner> actions)
        : FWK::CLeaf<Owner>(owner, parent, root, actions), myName(name)
    {
    }
    const char* name() const { return myName; }

private:
    const char* myName;
};

CSwcLMSSensorCB::CSwcLMSSensorCB(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcLMSSensorCB"),
      myRoot(std::make_unique<CSwcLMSSensorCB_ROOT>()), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    FwComponentState* root = myRoot.get();
    myInactive = std::make_unique<State>("inactive", this, root, root,
                                         FWK::CStateActions<CSwcLMSSensorCB>{&CSwcLMSSensorCB::onInactive});
    myWaiting = std::make_unique<State>("waitForLmsPresserFootNotification", this, root, root,
                                        FWK::CStateActions<CSwcLMSSensorCB>{&CSwcLMSSensorCB::onWaiting});
    myActive = std::make_unique<State>("active", this, root, root,
                                       FWK::CStateActions<CSwcLMSSensorCB>{&CSwcLMSSensorCB::onActive});
    myRoot->setDefault(myInactive.get());
    setRootState(myRoot.get());
    // Owned by its creator: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcLMSSensorCB::~CSwcLMSSensorCB()
{
    setRootState(nullptr);
}

bool CSwcLMSSensorCB::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, " CSwcLMSSensorCB::startBehavior() failed !!!");
    }
    return started;
}

std::int32_t CSwcLMSSensorCB::consumeEvent(FwEvent* aEvent)
{
    mySwitching.taken(*aEvent);
    return FwReactive::consumeEvent(aEvent);
}

void CSwcLMSSensorCB::requestLMSSensorOn()
{
    if (CSWCHelper::isLmsPresserFootRecommended()) {
        mySwitching.post<evSwcLMSSensorOn>(*this);
    } else {
        mySwitching.post<evSwcWaitForLmsPresserFootIsPossible>(*this);
    }
}

void CSwcLMSSensorCB::requestLMSSensorOff()
{
    mySwitching.post<evSwcLMSSensorOff>(*this);
}

void CSwcLMSSensorCB::signalLmsPresserFootIsPossible()
{
    postSwcEventIfNoneExists<evSwcLmsPresserFootIsPossibleSignaled>(*this);
}

void CSwcLMSSensorCB::LMSSensorValueChanged(std::int32_t aValue, bool aAbsolute)
{
    toLMSSensorValueChanged_CSwcLMSSensorCB_Event event(aValue, aAbsolute);
    consumeTrigger(&event);
}

void CSwcLMSSensorCB::onMsgLMSValueChanged(LMSI::CMsgLMSValueChanged* aMessage)
{
    LMSSensorValueChanged(aMessage->getDelta(), false);
}

// The resolution is outside input (a stored parameter): one that is not above 0 would divide by
// it, so it is traced and the last good one is kept (see NOTE 1).
void CSwcLMSSensorCB::readResolution()
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(kSewLmsToolResolution);
    if (!swcparam::hasValue(published) || !swcparam::valueOf(published)->isScalar()) {
        return;
    }
    const auto resolution = static_cast<std::int32_t>(swcparam::valueOf(published)->getLong());
    if (resolution <= 0) {
        g_trace.line(TCSI::kTraceError, "SEW_LMS_TOOL_RESOLUTION " + std::to_string(resolution) +
                                            " is not above 0: " + std::to_string(myResolution) + " is kept");
        return;
    }
    myResolution = resolution;
}

std::int32_t CSwcLMSSensorCB::convertMmToLMSValue(float aMillimetres)
{
    readResolution();
    return static_cast<std::int32_t>(std::trunc(aMillimetres * 1000.0f)) / myResolution;
}

float CSwcLMSSensorCB::convertLMSValueToMm(std::int32_t aCounts)
{
    readResolution();
    return static_cast<float>(static_cast<double>(myResolution * aCounts) / 1000.0);
}

void CSwcLMSSensorCB::calcLMSValue(std::int32_t aValue, bool aAbsolute)
{
    myLMSValue = convertLMSValueToMm(aValue);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryHardware,
                   "coord CSwcLMSSensorCB::calcLMSValue( aValue = " + std::to_string(aValue) + "  aAbsolut = " +
                       (aAbsolute ? "true" : "false") + " )  ====> NewLmsValue = " + traceNumber(myLMSValue) + "mm");
    const PARI::ParameterConstPtr length(
        new PARI::CParameter(kSewLmsCurrentLength, PARI::VariantPtr(new PARI::CVariant(myLMSValue))));
    if (myOperations != nullptr) {
        if (aAbsolute) {
            myOperations->changeParameter(length);
        } else {
            myOperations->changeParameterRelative(length);
        }
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryHardware,
                   "coord CSwcLMSSensorCB::calcLMSValue()  pLmsCurrentLength->getConstValue()->getFloat() = " +
                       traceNumber(myLMSValue) + "mm");
    myController->valueFromLMSReceived();
}

void CSwcLMSSensorCB::activate()
{
    CMsgLMSActivateSender::send(true);
    myController->setMyWaitForLMS(true);
    CSwcLMSUpdater::instance().activateLMS();
}

void CSwcLMSSensorCB::deactivate()
{
    CMsgLMSActivateSender::send(false);
    myController->setMyWaitForLMS(false);
    CSwcLMSUpdater::instance().deactivateLMS();
}

std::int32_t CSwcLMSSensorCB::onInactive(std::int32_t eventId)
{
    switch (eventId) {
    case evSwcLMSSensorOn::kId:
        activate();
        FWK::changeState(myRoot.get(), myActive.get());
        return kConsumed;
    case evSwcWaitForLmsPresserFootIsPossible::kId:
        FWK::changeState(myRoot.get(), myWaiting.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSwcLMSSensorCB::onWaiting(std::int32_t eventId)
{
    switch (eventId) {
    case evSwcLmsPresserFootIsPossibleSignaled::kId:
        activate();
        FWK::changeState(myRoot.get(), myActive.get());
        return kConsumed;
    case evSwcLMSSensorOff::kId:
        FWK::changeState(myRoot.get(), myInactive.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSwcLMSSensorCB::onActive(std::int32_t eventId)
{
    switch (eventId) {
    case toLMSSensorValueChanged_CSwcLMSSensorCB_Event::kId: {
        const auto* event = static_cast<const toLMSSensorValueChanged_CSwcLMSSensorCB_Event*>(getCurrentEvent());
        calcLMSValue(event->value, event->absolute);
        FWK::changeState(myRoot.get(), myActive.get());
        return kConsumed;
    }
    case evSwcLMSSensorOff::kId:
        deactivate();
        FWK::changeState(myRoot.get(), myInactive.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

const char* CSwcLMSSensorCB::getActiveStateName() const
{
    const auto* leaf = static_cast<const State*>(myRoot->getActiveLeaf());
    return leaf != nullptr ? leaf->name() : "";
}

} // namespace SWC

// NOTE 1: SEW_LMS_TOOL_RESOLUTION is a stored parameter (micrometres per count) whose limits should
// hold it above 0; a stored value of 0 or less would make convertMmToLMSValue divide by zero. Such a
// value is traced as an Error and the last good resolution (333 at first) stays in use.
