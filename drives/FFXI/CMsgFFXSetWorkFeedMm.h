#pragma once
// The feed set-point of the fabric feed X in millimetres. Sent by the sewing controller's axis; no
// component of the machine receives it, scripts and the PC link may.
#include "messaging/MSGI/MsgClass.h"

namespace FFXI {

class CMsgFFXSetWorkFeedMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFXSetWorkFeedMm, onMsgFFXSetWorkFeedMm)

    CMsgFFXSetWorkFeedMm() = default;
    explicit CMsgFFXSetWorkFeedMm(float feedMm) : m_feedMm(feedMm) {}

    float getFeedMm() const { return m_feedMm; }

private:
    float m_feedMm = 0;
};

} // namespace FFXI
