/*
 * Gives the event classes their memory pools, queues events on a statechart and keeps the books
 * with which a request group drops repeats. The group's make, in the header, enters the class
 * through addMember and counts the event as waiting; taken counts it off again when the owner
 * dequeues it. Between the two, make may reach the waiting event through myLast, so taken has to
 * run before the event is freed.
 */
#include "sewing_controller/SWC/core/SwcEvents.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

// One pool per class matters beyond allocation: postSwcEventIfNoneExists reads the pool's used
// count, which covers the class on all receivers together.
MMU_DEFINE_POOLED_CLASS(evSWCEnterEditing, 8)
MMU_DEFINE_POOLED_CLASS(evSWCStartSewing, 8)
MMU_DEFINE_POOLED_CLASS(evSwcPostProcessing, 8)
MMU_DEFINE_POOLED_CLASS(evSWCSelectionInvalidated, 8)
MMU_DEFINE_POOLED_CLASS(evSWCSelectionValidated, 8)
MMU_DEFINE_POOLED_CLASS(evSwcReadyToConfirmStartSewing, 8)
MMU_DEFINE_POOLED_CLASS(evSwcReleaseTieUpStitches, 8)
MMU_DEFINE_POOLED_CLASS(evSWCStartFading, 8)
MMU_DEFINE_POOLED_CLASS(evSWCCancelFading, 8)
MMU_DEFINE_POOLED_CLASS(evSWCStopPreselected, 8)
MMU_DEFINE_POOLED_CLASS(evSWCStopTop, 8)
MMU_DEFINE_POOLED_CLASS(evSWCStopBottom, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterSewingMode, 8)
MMU_DEFINE_POOLED_CLASS(evSWCDoStart, 8)
MMU_DEFINE_POOLED_CLASS(evSWCPrepareTerminate, 8)
MMU_DEFINE_POOLED_CLASS(evSWCStopPositionReached, 8)
MMU_DEFINE_POOLED_CLASS(evSwcLMSSensorOn, 8)
MMU_DEFINE_POOLED_CLASS(evSwcLMSSensorOff, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterZRLSewingMode, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterFreeHandSewing, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterLengthControlMode, 8)
MMU_DEFINE_POOLED_CLASS(evSWCLeaveLengthControlMode, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterSewingManual, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterSewingLMS, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterSewingStCnt, 8)
MMU_DEFINE_POOLED_CLASS(evSWCValueFromLMSReceived, 8)
MMU_DEFINE_POOLED_CLASS(evSwcDeactivateLMS, 8)
MMU_DEFINE_POOLED_CLASS(evSwcActivateLMS, 8)
MMU_DEFINE_POOLED_CLASS(evSwcExitRecordableSegment, 8)
MMU_DEFINE_POOLED_CLASS(evSwcEnterRecordableSegment, 8)
MMU_DEFINE_POOLED_CLASS(evSWCDisableSnapshot, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnableSnapshot, 8)
MMU_DEFINE_POOLED_CLASS(evSWCTerminate, 8)
MMU_DEFINE_POOLED_CLASS(evSwcStartFunctionChainSecuring, 8)
MMU_DEFINE_POOLED_CLASS(evSwcCancelFunctionChainSecuring, 8)
MMU_DEFINE_POOLED_CLASS(evSwcFunctionChainSecuringSWCPartFinished, 8)
MMU_DEFINE_POOLED_CLASS(evSwcFunctionChainStopPositionReached, 8)
MMU_DEFINE_POOLED_CLASS(evSwcFunctionChainMachineStopped, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterServiceBalanceAdjustmentMode, 8)
MMU_DEFINE_POOLED_CLASS(evSWCPrimeFunctionChain, 8)
MMU_DEFINE_POOLED_CLASS(evSWCEnterEmbroideryMode, 8)
MMU_DEFINE_POOLED_CLASS(evSwcReCalculateMaxDifferenceCoords, 8)
MMU_DEFINE_POOLED_CLASS(evSwcEnterAbsoluteCoordsActive, 8)
MMU_DEFINE_POOLED_CLASS(evSwcWaitForLmsPresserFootIsPossible, 8)
MMU_DEFINE_POOLED_CLASS(evSwcLmsPresserFootIsPossibleSignaled, 8)
MMU_DEFINE_POOLED_CLASS(evSwcLMSSensorValueChanged, 8)
MMU_DEFINE_POOLED_CLASS(evSwcUpdateLMSValue, 8)
MMU_DEFINE_POOLED_CLASS(evSwcReleaseRewind, 8)

void postSwcEvent(FwReactive& receiver, FwEvent* event)
{
    // The send is the assertion's own argument, so events are queued only where the assertion
    // evaluates it.
    TCSI_ASSERT(receiver.send(event));
}

bool SwcRequestGroup::isMember(std::int32_t id) const
{
    for (std::size_t i = 0; i < myMemberCount; ++i) {
        if (myMembers[i] == id) {
            return true;
        }
    }
    return false;
}

void SwcRequestGroup::addMember(std::int32_t id)
{
    // make registers its class on every request; without this return, repeats would use up the
    // four places.
    if (isMember(id)) {
        return;
    }
    TCSI_ASSERT(myMemberCount < kMaxClasses);
    myMembers[myMemberCount++] = id;
}

void SwcRequestGroup::taken(const FwEvent& event)
{
    // The zero test keeps the unsigned count from wrapping when a member event arrives that the
    // group did not count.
    if (myWaiting == 0 || !isMember(event.getId())) {
        return;
    }
    // With on and off queued the count is 2; taking on leaves 1 and myLast still at off, so
    // another off is dropped. Taking off clears the pointer before the event is freed.
    if (--myWaiting == 0) {
        myLast = nullptr;
    }
}

} // namespace SWC
