#pragma once
// The local events of the main-shaft drive's statecharts: an event that carries only its id, made
// on the stack and injected synchronously (the transition has run when the injection returns).
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <cstdint>

namespace UMS {

template <std::int32_t Id>
class CDriveEvent : public FwEvent {
public:
    CDriveEvent() : FwEvent(Id) {}
};

// Whether the event the reactive dispatches now (eventId) is the expiry of its timeout timeoutId.
inline bool isDriveTimeout(const FwReactive& reactive, std::int32_t eventId, std::int32_t timeoutId)
{
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(reactive.getCurrentEvent())->getTimeoutId() == timeoutId;
}

} // namespace UMS
