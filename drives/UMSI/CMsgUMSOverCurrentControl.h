#pragma once
// Switches the sampling of the drive's current observer: every 10 ms while Start is true, every
// 100 ms otherwise. Nothing in the machine sends it; scripts and the PC link build it by name.
#include "messaging/MSGI/MsgClass.h"

namespace UMSI {

class CMsgUMSOverCurrentControl : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSOverCurrentControl, onMsgUMSOverCurrentControl)

    CMsgUMSOverCurrentControl() = default;
    explicit CMsgUMSOverCurrentControl(bool start) : m_start(start) {}

    bool getStart() const { return m_start; }

private:
    bool m_start = false;
};

} // namespace UMSI
