#pragma once
// The error code of the embroidery module. A state message: the class keeps the last one
// delivered (getLastMessage). Nothing in this system sends or receives it.
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYErrorCode : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYErrorCode, onMsgEBYErrorCode)

    CMsgEBYErrorCode() = default;
    explicit CMsgEBYErrorCode(std::int32_t errorCode) : m_errorCode(errorCode) {}

    std::int32_t getErrorCode() const { return m_errorCode; }

    // Keeps the message as the class's last one (releasing the one kept before), then hands it to
    // the receivers as every message does; so it is kept also when nobody receives it. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last message delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgEBYErrorCode> getLastMessage();

private:
    std::int32_t m_errorCode = 0;
};

} // namespace EBYI
