#pragma once
// Asks the mode controller for a run mode and sub-mode. Sent by the stitch regulator, the sewing
// controller, the service UI and the mode script commands, or from outside by class name;
// received by the mode controller. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace TCSI {
class CTraceObservable;
}

namespace MACI {

class CMsgMACChangeSystemMode : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACChangeSystemMode, onMsgMACChangeSystemMode)

    CMsgMACChangeSystemMode() = default;
    CMsgMACChangeSystemMode(std::int32_t runMode, std::int32_t subMode) : m_runMode(runMode), m_subMode(subMode) {}

    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

    // "<serial> >>> <sender>: <mode text>" instead of the common record.
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
};

} // namespace MACI
