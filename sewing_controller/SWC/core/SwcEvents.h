#pragma once
// The sewing controller's statechart events (ids 3201 to 3241, and the stitch manager's 1 to 7). Every class takes its blocks from
// a pool of 8 of its own, named after the class; a ninth event outstanding at once comes from the
// heap. The statecharts that take them all run on the sewing-controller manager's thread. An
// event with a confirmation token holds a reference to it until it is freed, so consuming or
// discarding it confirms its share of the step.
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "parameters/PARI/CParameter.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace SWC {

// An event without payload.
#define SWC_PLAIN_EVENT(Name, Id)                                                                                      \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        Name() : FwEvent(kId) {}                                                                                       \
    };

// An event that confirms its share of a life-cycle step when it is freed.
#define SWC_TOKEN_EVENT(Name, Id)                                                                                      \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        Name() : FwEvent(kId) {}                                                                                       \
        explicit Name(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(std::move(token)) {}                    \
        SYMI::CConfirmationTokenPtr token;                                                                             \
    };

// An event that carries one 32-bit value.
#define SWC_VALUE_EVENT(Name, Id)                                                                                      \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        explicit Name(std::int32_t value) : FwEvent(kId), value(value) {}                                              \
        std::int32_t value;                                                                                            \
    };

SWC_PLAIN_EVENT(evSWCStartFading, 3201)
SWC_PLAIN_EVENT(evSWCCancelFading, 3202)
SWC_PLAIN_EVENT(evSWCStopPreselected, 3203)
SWC_PLAIN_EVENT(evSWCStopTop, 3204)
SWC_PLAIN_EVENT(evSWCStopBottom, 3205)
SWC_TOKEN_EVENT(evSWCEnterSewingMode, 3206)
SWC_PLAIN_EVENT(evSWCDoStart, 3207)
// Always sent without a token.
SWC_TOKEN_EVENT(evSWCPrepareTerminate, 3208)
SWC_PLAIN_EVENT(evSWCStopPositionReached, 3209)
SWC_PLAIN_EVENT(evSwcLMSSensorOn, 3210)
SWC_PLAIN_EVENT(evSwcLMSSensorOff, 3211)
SWC_TOKEN_EVENT(evSWCEnterZRLSewingMode, 3212)
SWC_TOKEN_EVENT(evSWCEnterFreeHandSewing, 3213)
// 3214 to 3218 belong to the combination starter's statechart; nothing sends them yet.
SWC_PLAIN_EVENT(evSWCEnterLengthControlMode, 3214)
SWC_PLAIN_EVENT(evSWCLeaveLengthControlMode, 3215)
SWC_PLAIN_EVENT(evSWCEnterSewingManual, 3216)
SWC_PLAIN_EVENT(evSWCEnterSewingLMS, 3217)
SWC_PLAIN_EVENT(evSWCEnterSewingStCnt, 3218)
// 3219, 3220 and 3223 exist with their payloads; no operation sends them and no state takes them.
SWC_PLAIN_EVENT(evSWCValueFromLMSReceived, 3219)

class evSwcLMSSensorValueChanged : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 3220;
    evSwcLMSSensorValueChanged(std::int32_t value, bool flag) : FwEvent(kId), value(value), flag(flag) {}
    std::int32_t value;
    bool flag;
};

SWC_PLAIN_EVENT(evSwcDeactivateLMS, 3221)
SWC_PLAIN_EVENT(evSwcActivateLMS, 3222)

class evSwcUpdateLMSValue : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 3223;
    explicit evSwcUpdateLMSValue(PARI::ParameterConstPtr parameter) : FwEvent(kId), parameter(std::move(parameter)) {}
    PARI::ParameterConstPtr parameter;
};

SWC_PLAIN_EVENT(evSwcExitRecordableSegment, 3224)
SWC_PLAIN_EVENT(evSwcEnterRecordableSegment, 3225)
SWC_PLAIN_EVENT(evSWCDisableSnapshot, 3226)
SWC_PLAIN_EVENT(evSWCEnableSnapshot, 3227)
SWC_PLAIN_EVENT(evSWCTerminate, 3228)
SWC_VALUE_EVENT(evSwcStartFunctionChainSecuring, 3229)
SWC_PLAIN_EVENT(evSwcCancelFunctionChainSecuring, 3230)
SWC_PLAIN_EVENT(evSwcFunctionChainSecuringSWCPartFinished, 3231)
SWC_PLAIN_EVENT(evSwcFunctionChainStopPositionReached, 3232)
SWC_PLAIN_EVENT(evSwcFunctionChainMachineStopped, 3233)
SWC_TOKEN_EVENT(evSWCEnterServiceBalanceAdjustmentMode, 3234)
SWC_VALUE_EVENT(evSWCPrimeFunctionChain, 3235)
SWC_TOKEN_EVENT(evSWCEnterEmbroideryMode, 3236)
SWC_PLAIN_EVENT(evSwcReCalculateMaxDifferenceCoords, 3237)
SWC_PLAIN_EVENT(evSwcEnterAbsoluteCoordsActive, 3238)

// Releases the rewind of one action of a pattern's segment.
class evSwcReleaseRewind : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 3239;
    evSwcReleaseRewind(std::int32_t pattern, std::int32_t segment, std::int32_t action)
        : FwEvent(kId), pattern(pattern), segment(segment), action(action)
    {
    }
    std::int32_t pattern;
    std::int32_t segment;
    std::int32_t action;
};

SWC_PLAIN_EVENT(evSwcWaitForLmsPresserFootIsPossible, 3240)
SWC_PLAIN_EVENT(evSwcLmsPresserFootIsPossibleSignaled, 3241)

// The stitch manager's events (ids 1 to 7).
SWC_PLAIN_EVENT(evSWCEnterEditing, 1)
// The value with which the start is confirmed.
SWC_VALUE_EVENT(evSWCStartSewing, 2)
SWC_PLAIN_EVENT(evSwcPostProcessing, 3)
SWC_PLAIN_EVENT(evSWCSelectionInvalidated, 4)
SWC_PLAIN_EVENT(evSWCSelectionValidated, 5)
SWC_VALUE_EVENT(evSwcReadyToConfirmStartSewing, 6)
SWC_PLAIN_EVENT(evSwcReleaseTieUpStitches, 7)

#undef SWC_PLAIN_EVENT
#undef SWC_TOKEN_EVENT
#undef SWC_VALUE_EVENT

// Queues an event on its statechart; a refused send is an orderly stop.
void postSwcEvent(FwReactive& receiver, FwEvent* event);

// Queues a new event of class Event unless one of its class is queued or being consumed
// already; true when it queued one.
template <class Event, class... Args>
bool postSwcEventIfNoneExists(FwReactive& receiver, Args&&... args)
{
    if (Event::getPool().getUsedCount() != 0) {
        return false;
    }
    postSwcEvent(receiver, new Event(std::forward<Args>(args)...));
    return true;
}

// The requests of one statechart's group of opposite events, such as a sensor's on and off. A
// request is dropped only while the group's most recently queued event still waits and is of the
// request's class: the waiting queue's last word on the group says it already. Anything else is
// queued behind, so on, off, on ends on, and a request made while its own class is being handled
// is queued too. The queue stays bounded: a run of repeats queues one event.
//
// A repeat that carries a value (an event with a member "value") refreshes the value of the
// waiting event: the latest value wins.
//
// The owner calls taken() with every event it takes off its queue, before handling it. The
// waiting event stays alive until then: the owner's thread dispatches its events in order and
// frees none of them before they are taken, except when the owner or its thread goes away.
// Thread: the owner's.
class SwcRequestGroup {
public:
    SwcRequestGroup() = default;
    SwcRequestGroup(const SwcRequestGroup&) = delete;
    SwcRequestGroup& operator=(const SwcRequestGroup&) = delete;

    // Queues a new Event on the receiver unless the waiting queue's last word on the group is an
    // Event already (see above); true when it queued one.
    template <class Event, class... Args>
    bool post(FwReactive& receiver, Args&&... args)
    {
        Event* event = make<Event>(std::forward<Args>(args)...);
        if (event == nullptr) {
            return false;
        }
        postSwcEvent(receiver, event);
        return true;
    }
    // The same rule for an owner that sends the event itself: null when the request is dropped,
    // else a new Event, counted as queued, for the caller to send.
    template <class Event, class... Args>
    Event* make(Args&&... args);
    // The owner took the event off its queue; events of other classes are ignored.
    void taken(const FwEvent& event);
    // Events of the group queued and not yet taken.
    std::uint32_t waiting() const { return myWaiting; }

private:
    static constexpr std::size_t kMaxClasses = 4;

    bool isMember(std::int32_t id) const;
    void addMember(std::int32_t id);

    std::int32_t myMembers[kMaxClasses] = {};
    std::size_t myMemberCount = 0;
    // The group's most recently queued event and its class while myWaiting is not 0.
    FwEvent* myLast = nullptr;
    std::int32_t myLastId = 0;
    std::uint32_t myWaiting = 0;
};

template <class Event, class... Args>
Event* SwcRequestGroup::make(Args&&... args)
{
    addMember(Event::kId);
    if (myWaiting != 0 && myLastId == Event::kId) {
        if constexpr (sizeof...(Args) == 1) {
            auto* waiting = static_cast<Event*>(myLast);
            waiting->value = static_cast<decltype(waiting->value)>((args, ...));
        }
        return nullptr;
    }
    auto* event = new Event(std::forward<Args>(args)...);
    myLast = event;
    myLastId = Event::kId;
    ++myWaiting;
    return event;
}

} // namespace SWC
