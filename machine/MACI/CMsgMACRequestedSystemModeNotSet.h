#pragma once
// The mode controller refused a requested mode: the mode asked for, or (8, 156) for a refused
// request of the previous mode. Received by the stitch regulator and the mode script commands.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace TCSI {
class CTraceObservable;
}

namespace MACI {

class CMsgMACRequestedSystemModeNotSet : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACRequestedSystemModeNotSet, onMsgMACRequestedSystemModeNotSet)

    CMsgMACRequestedSystemModeNotSet() = default;
    CMsgMACRequestedSystemModeNotSet(std::int32_t runMode, std::int32_t subMode)
        : m_runMode(runMode), m_subMode(subMode)
    {
    }

    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

    // "<serial> >>> <sender>: <mode text>" instead of the common record.
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
};

} // namespace MACI
