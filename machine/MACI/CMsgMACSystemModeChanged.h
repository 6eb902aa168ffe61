#pragma once
// The mode now in force, announced by the mode controller. The class keeps the mode last
// delivered for the whole process, so that any thread can ask for the mode in force without
// listening (getCurrentSystemMode). Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace TCSI {
class CTraceObservable;
}

namespace MACI {

class CMsgMACSystemModeChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACSystemModeChanged, onMsgMACSystemModeChanged)

    CMsgMACSystemModeChanged() = default;
    CMsgMACSystemModeChanged(std::int32_t runMode, std::int32_t subMode) : m_runMode(runMode), m_subMode(subMode) {}

    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

    // "<serial> >>> <sender>: <mode text>" instead of the common record.
    void traceSent(TCSI::CTraceObservable& observable) override;

    // Makes the message's mode the current one, then hands it to the receivers as every message
    // does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The mode last delivered, (8, 156) before the first. Any thread, under the channel's mutex.
    static void getCurrentSystemMode(std::int32_t& runMode, std::int32_t& subMode);

private:
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
};

} // namespace MACI
