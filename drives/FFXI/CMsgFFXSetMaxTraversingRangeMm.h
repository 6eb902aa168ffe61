#pragma once
// The range of set-points in millimetres that the coming stitches of the FFX axis use, and MaxStroke,
// the largest change between two stitches. Sent by the sewing controller's axis; received by the
// axis's handler on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace FFXI {

class CMsgFFXSetMaxTraversingRangeMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFXSetMaxTraversingRangeMm, onMsgFFXSetMaxTraversingRangeMm)

    CMsgFFXSetMaxTraversingRangeMm() = default;
    CMsgFFXSetMaxTraversingRangeMm(float lowerBound, float upperBound, float maxStroke)
        : m_lowerBound(lowerBound), m_upperBound(upperBound), m_maxStroke(maxStroke)
    {
    }

    float getMaxStroke() const { return m_maxStroke; }

    void getMaxTraversingRangeMm(float& lowerBound, float& upperBound) const
    {
        lowerBound = m_lowerBound;
        upperBound = m_upperBound;
    }

private:
    float m_lowerBound = 0;
    float m_upperBound = 0;
    float m_maxStroke = 0;
};

} // namespace FFXI
