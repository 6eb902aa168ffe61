#pragma once
// Whether the embroidery module may run (stitch), given by the embroidery UI to the data-exchange
// bridge. A state message: the class keeps the last one delivered (getLastMessage).
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

namespace EBYI {

class CMsgEBYRunningIsAllowed : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYRunningIsAllowed, onMsgEBYRunningIsAllowed)

    CMsgEBYRunningIsAllowed() = default;
    explicit CMsgEBYRunningIsAllowed(bool isAllowed) : m_isAllowed(isAllowed) {}

    bool getIsAllowed() const { return m_isAllowed; }

    // Keeps the message as the class's last one (releasing the one kept before), then hands it to
    // the receivers as every message does; so it is kept also when nobody receives it. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last message delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgEBYRunningIsAllowed> getLastMessage();

private:
    bool m_isAllowed = false;
};

} // namespace EBYI
