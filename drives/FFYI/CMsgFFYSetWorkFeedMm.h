#pragma once
// The feed set-point of the fabric feed Y in millimetres. Sent by the sewing controller's axis and
// by scripts; received by the feed's handler on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace FFYI {

class CMsgFFYSetWorkFeedMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFYSetWorkFeedMm, onMsgFFYSetWorkFeedMm)

    CMsgFFYSetWorkFeedMm() = default;
    explicit CMsgFFYSetWorkFeedMm(float feedMm) : m_feedMm(feedMm) {}

    float getFeedMm() const { return m_feedMm; }

private:
    float m_feedMm = 0;
};

} // namespace FFYI
