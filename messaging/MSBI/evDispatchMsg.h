#pragma once
// The event that carries a bus message from the bus's thread to a bus client's thread. It holds
// a reference on the message for as long as it exists, so the message outlives the handling and
// is released as well when the event is dropped unhandled (its client gone, the framework ending).
#include "framework/MMU/CRcPtr.h"
#include "framework/statecharts/FwEvent.h"
#include "messaging/MSBI/IMsg.h"

#include <cstdint>

namespace MSBI {

class evDispatchMsg : public FwEvent {
public:
    static constexpr std::int32_t kId = 10001;

    // Takes a reference on the message.
    explicit evDispatchMsg(const IMsg& message);

    const IMsg& getMessage() const { return *m_message; }

private:
    MMU::CRcPtr<const IMsg> m_message;
};

} // namespace MSBI
