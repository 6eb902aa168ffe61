#pragma once
// The range of set-points in millimetres that the coming stitches of the UFY axis use, and MaxStroke,
// the largest change between two stitches. Sent by the sewing controller's axis; received by the
// axis's handler on its thread.
// The class keeps the bounds of the last delivered message as the current ones, and every message
// of the class carries them in its serialised form, so that one read from a script sets them.
#include "messaging/MSGI/MsgClass.h"

namespace UFYI {

class CMsgUFYSetMaxTraversingRangeMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUFYSetMaxTraversingRangeMm, onMsgUFYSetMaxTraversingRangeMm)

    CMsgUFYSetMaxTraversingRangeMm() = default;
    CMsgUFYSetMaxTraversingRangeMm(float lowerBound, float upperBound, float maxStroke)
        : m_lowerBound(lowerBound), m_upperBound(upperBound), m_maxStroke(maxStroke)
    {
    }

    float getMaxStroke() const { return m_maxStroke; }

    void getMaxTraversingRangeMm(float& lowerBound, float& upperBound) const
    {
        lowerBound = m_lowerBound;
        upperBound = m_upperBound;
    }

    // Makes the bounds the current ones, then hands the message to the receivers. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The bounds of the last delivered message, or of the last message read from its serialised
    // form, whichever came last; 0 and 0 at start. Any thread.
    static void getCurrentMaxTraversingRangeMm(float& lowerBound, float& upperBound);

private:
    float m_lowerBound = 0;
    float m_upperBound = 0;
    float m_maxStroke = 0;
};

} // namespace UFYI
