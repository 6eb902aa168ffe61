#pragma once
// The events of the message bus's statechart. The bus sends them to itself; they run on the
// bus's thread.
#include "framework/MMU/CRcPtr.h"
#include "framework/statecharts/FwEvent.h"
#include "messaging/MSBI/IMsg.h"

#include <cstdint>

namespace MSB {

// Takes the bus from Uninitialized to Idle.
class evInitializeMSB : public FwEvent {
public:
    static constexpr std::int32_t kId = 401;
    evInitializeMSB() : FwEvent(kId) {}
};

// One message to dispatch. The event holds the bus's reference on the message for as long as it
// exists: it is given back after the dispatching, and also when the event is dropped unhandled
// (sent before the bus was initialised, or still queued when the framework ends).
class evSendMsg : public FwEvent {
public:
    static constexpr std::int32_t kId = 402;
    // Takes a reference on the message.
    explicit evSendMsg(const MSBI::IMsg& message) : FwEvent(kId), m_message(&message) {}
    const MSBI::IMsg& getMessage() const { return *m_message; }

private:
    MMU::CRcPtr<const MSBI::IMsg> m_message;
};

// Ends the bus; its thread deletes it.
class evMSBTerminate : public FwEvent {
public:
    static constexpr std::int32_t kId = 403;
    evMSBTerminate() : FwEvent(kId) {}
};

} // namespace MSB
