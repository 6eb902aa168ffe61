#pragma once
// The embroidery module stopped stitching, with its reason. A state message: the class keeps the
// last one delivered (getLastMessage). Received by the embroidery UI.
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYStitchingStopped : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYStitchingStopped, onMsgEBYStitchingStopped)

    CMsgEBYStitchingStopped() = default;
    explicit CMsgEBYStitchingStopped(std::int32_t stopReason) : m_stopReason(stopReason) {}

    std::int32_t getStopReason() const { return m_stopReason; }

    // Keeps the message as the class's last one (releasing the one kept before), then hands it to
    // the receivers as every message does; so it is kept also when nobody receives it. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last message delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgEBYStitchingStopped> getLastMessage();

private:
    std::int32_t m_stopReason = 0;
};

} // namespace EBYI
