#pragma once
// The local events of the main-shaft drive's statecharts: an event that carries only its id, made
// on the stack and injected synchronously (the transition has run when the injection returns).
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UMS {

template <std::int32_t Id>
class CDriveEvent : public FwEvent {
public:
    CDriveEvent() : FwEvent(Id) {}
};

} // namespace UMS
