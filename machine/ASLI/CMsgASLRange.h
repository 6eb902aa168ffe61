#pragma once
// The stitch lengths the stitch regulator allows (micrometres) and its sensor's resolution. Nobody
// receives it: the class keeps the range last delivered, which the sewing controller's
// stitch-regulator axis reads with getLastRange. Sent by the regulator's main statechart. Built on
// the sending thread, read on any.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace ASLI {

class CMsgASLRange : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgASLRange, onMsgASLRange)

    CMsgASLRange() = default;
    CMsgASLRange(std::uint32_t stitchLengthMin, std::uint32_t stitchLengthMax, float stitchLengthResolution)
        : m_stitchLengthMin(stitchLengthMin), m_stitchLengthMax(stitchLengthMax),
          m_stitchLengthResolution(stitchLengthResolution)
    {
    }

    std::uint32_t getStitchLengthMin() const { return m_stitchLengthMin; }
    std::uint32_t getStitchLengthMax() const { return m_stitchLengthMax; }
    float getStitchLengthResolution() const { return m_stitchLengthResolution; }

    // Keeps the message as the last range (releasing the one kept before), then hands it to the
    // receivers as every message does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last range delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgASLRange> getLastRange();

private:
    std::uint32_t m_stitchLengthMin = 0;
    std::uint32_t m_stitchLengthMax = 0;
    float m_stitchLengthResolution = 0.0F;
};

} // namespace ASLI
