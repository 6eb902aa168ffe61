/*
 * Sets up a statechart on the given thread with the idle states as its root, and offers the rewind
 * entry points. restartAtPattern and updateLengthControlMode go through the virtual rewind and
 * analyseCombination, so a subclass that overrides those changes both callers too.
 */
#include "sewing_controller/SWC/CSwcCombinationStarter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CSWCHelper.h"
#include "sewing_controller/SWC/SwcIdleStates.h"
#include "sewing_controller/SWC/SwcTrace.h"
#include "messaging/TCSI/TraceLevels.h"

namespace SWC {

// FwReactive is a virtual base, so the most derived class must hand it the thread; a subclass
// would have to do so itself. The states are created here because the header only declares their
// type.
CSwcCombinationStarter::CSwcCombinationStarter(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcCombinationStarter"),
      myStates(std::make_unique<SwcIdleStates>()), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    // The framework gets a plain pointer into myStates, which stays the owner.
    setRootState(&myStates->root);
    // Owned by the controller: a terminated starter is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcCombinationStarter::~CSwcCombinationStarter()
{
    // Detaches the root before myStates is destroyed. Members go before the base classes, so the
    // reactive base would otherwise still point to deleted states.
    setRootState(nullptr);
}

void CSwcCombinationStarter::rewind(std::int32_t) {}

void CSwcCombinationStarter::rewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    CSWCHelper::rewind(aPatternIdx, aSegmentIdx, aActionIdx);
}

void CSwcCombinationStarter::restartAtPattern(std::int32_t aPatternIdx, std::int32_t aSegmentIdx,
                                              std::int32_t aActionIdx)
{
    rewind(aPatternIdx, aSegmentIdx, aActionIdx);
}

void CSwcCombinationStarter::updateLengthControlMode()
{
    analyseCombination();
}

void CSwcCombinationStarter::analyseCombination() {}

void CSwcCombinationStarter::rewindToLMSPattern()
{
    traceLine(TCSI::kTraceInfo, TCSI::kCategoryDefault, "CSwcCombinationStarter::rewindToLMSPattern()");
}

void CSwcCombinationStarter::rewindToStitchCounterPattern()
{
    traceLine(TCSI::kTraceInfo, TCSI::kCategoryDefault, "CSwcCombinationStarter::rewindToStitchCounterPattern()");
}

void CSwcCombinationStarter::rewindToManualPattern()
{
    traceLine(TCSI::kTraceInfo, TCSI::kCategoryDefault, "CSwcCombinationStarter::rewindToManualPattern()");
}

void CSwcCombinationStarter::rewindToMmCounterPattern()
{
    traceLine(TCSI::kTraceInfo, TCSI::kCategoryDefault, "CSwcCombinationStarter::rewindToMmCounterPattern()");
}

} // namespace SWC
