#pragma once
// The embroidery module's progress while stitching: the stitch being sewn, the colour layer, and the
// remaining minutes of the layer and of the design. A state message: the class keeps the last one
// delivered (getLastMessage). Received by the embroidery UI.
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYStitchingStatus : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYStitchingStatus, onMsgEBYStitchingStatus)

    CMsgEBYStitchingStatus() = default;
    CMsgEBYStitchingStatus(std::uint32_t stitchIndex, std::uint32_t layerIndex, std::int32_t layerTime,
                           std::int32_t totalTime)
        : m_stitchIndex(stitchIndex), m_layerIndex(layerIndex), m_layerTime(layerTime), m_totalTime(totalTime)
    {
    }

    std::uint32_t getStitchIndex() const { return m_stitchIndex; }
    std::uint32_t getLayerIndex() const { return m_layerIndex; }
    std::int32_t getLayerTime() const { return m_layerTime; }
    std::int32_t getTotalTime() const { return m_totalTime; }

    // Keeps the message as the class's last one (releasing the one kept before), then hands it to
    // the receivers as every message does; so it is kept also when nobody receives it. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last message delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgEBYStitchingStatus> getLastMessage();

private:
    std::uint32_t m_stitchIndex = 0;
    std::uint32_t m_layerIndex = 0;
    std::int32_t m_layerTime = 0;
    std::int32_t m_totalTime = 0;
};

} // namespace EBYI
