#pragma once
// The state of the needle-bar clutch: true while the needle bar is coupled, false while it is
// declutched. No component sends it; it arrives built by class name (scripts, PC link). The class
// keeps the last delivered message for readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"

namespace NBCI {

class CMsgNBCStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNBCStateChanged, onMsgNBCStateChanged)

    CMsgNBCStateChanged() = default;
    explicit CMsgNBCStateChanged(bool clutched) : m_clutched(clutched) {}

    bool isClutched() const { return m_clutched; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgNBCStateChanged)

private:
    bool m_clutched = false;
};

} // namespace NBCI
