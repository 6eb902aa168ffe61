#pragma once
// The system manager's prepare-mode-change phase: the mode about to be entered. The message holds
// a reference to the phase's confirmation token while it lives, so the phase completes only when
// every receiver has handled it (and dropped any copy of the token it took). Sent by the
// machine-controller manager; received by the mode-change hook commands. A message read from
// outside input holds no token.
#include "framework/SYMI/CConfirmationToken.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <utility>

namespace TCSI {
class CTraceObservable;
}

namespace MACI {

class CMsgMACPrepareModeChange : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACPrepareModeChange, onMsgMACPrepareModeChange)

    CMsgMACPrepareModeChange() = default;
    CMsgMACPrepareModeChange(std::int32_t runMode, std::int32_t subMode, SYMI::CConfirmationTokenPtr token)
        : m_runMode(runMode), m_subMode(subMode), m_token(std::move(token))
    {
    }

    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }
    // A new reference to the phase's token (null for a message read from outside input); the
    // phase stays open while it lives.
    SYMI::CConfirmationTokenPtr getConfirmationToken() const { return m_token; }

    // "<serial> >>> <sender>: <mode text>" instead of the common record.
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
    SYMI::CConfirmationTokenPtr m_token;
};

} // namespace MACI
