/*
 * Keeps the last reported length and converts sensor counts with the published tool resolution.
 * The conversion is static and does not touch the stored length.
 */
#include "sewing_controller/SWC/CSwcLMSSensorCB.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/SwcEvents.h"
#include "sewing_controller/SWC/SwcIdleStates.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

CSwcLMSSensorCB::CSwcLMSSensorCB(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcLMSSensorCB"), myStates(std::make_unique<SwcIdleStates>()), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    setRootState(&myStates->root);
    // Owned by its creator: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcLMSSensorCB::~CSwcLMSSensorCB()
{
    // Releases the root while myStates still owns it; the base class is destroyed later.
    setRootState(nullptr);
}

void CSwcLMSSensorCB::recalculateLMSValue(float aLength, bool)
{
    // Replaces the former value and adds nothing up; the flag has no influence.
    myLMSValue = aLength;
}

float CSwcLMSSensorCB::toMillimetres(float aCounts)
{
    constexpr std::uint16_t kSewLmsToolResolution = 209; // SEW_LMS_TOOL_RESOLUTION
    // With a resolution of 250, 40 counts give 10 mm. A result of 0 can also mean that no
    // resolution is published yet.
    return aCounts * swcparam::publishedNumber(kSewLmsToolResolution, 0.0f) / 1000.0f;
}

} // namespace SWC
