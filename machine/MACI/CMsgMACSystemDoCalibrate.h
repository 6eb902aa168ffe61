#pragma once
// The system manager's calibrate ("PostCalibrate" false) or post-calibrate (true) phase. The
// message holds a reference to the phase's confirmation token while it lives, as
// CMsgMACPrepareModeChange does. Sent by the machine-controller manager; received by the
// calibration hook command. A message read from outside input holds no token.
#include "framework/SYMI/CConfirmationToken.h"
#include "messaging/MSGI/MsgClass.h"

#include <utility>

namespace MACI {

class CMsgMACSystemDoCalibrate : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACSystemDoCalibrate, onMsgMACSystemDoCalibrate)

    CMsgMACSystemDoCalibrate() = default;
    CMsgMACSystemDoCalibrate(SYMI::CConfirmationTokenPtr token, bool postCalibrate)
        : m_postCalibrate(postCalibrate), m_token(std::move(token))
    {
    }

    bool isPostCalibrate() const { return m_postCalibrate; }
    // A new reference to the phase's token (null for a message read from outside input); the
    // phase stays open while it lives.
    SYMI::CConfirmationTokenPtr getConfirmationToken() const { return m_token; }

private:
    bool m_postCalibrate = false;
    SYMI::CConfirmationTokenPtr m_token;
};

} // namespace MACI
