#pragma once
// Whether the needle bar may be declutched at all. Sent by the sewing controller's needle-bar clutch
// axis; no component of the machine receives it.
#include "messaging/MSGI/MsgClass.h"

namespace NBCI {

class CMsgNBCEnableDeclutch : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNBCEnableDeclutch, onMsgNBCEnableDeclutch)

    CMsgNBCEnableDeclutch() = default;
    explicit CMsgNBCEnableDeclutch(bool declutchIsEnabled) : m_declutchIsEnabled(declutchIsEnabled) {}

    bool isDeclutchEnabled() const { return m_declutchIsEnabled; }

private:
    bool m_declutchIsEnabled = false;
};

} // namespace NBCI
