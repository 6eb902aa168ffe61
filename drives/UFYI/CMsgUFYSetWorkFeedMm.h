#pragma once
// The feed set-point of the upper feed Y in millimetres. Sent by the sewing controller's axis; no
// component of the machine receives it. The class keeps the FeedMm of the last delivered message for
// readers on any thread.
#include "messaging/MSGI/MsgClass.h"

namespace UFYI {

class CMsgUFYSetWorkFeedMm : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUFYSetWorkFeedMm, onMsgUFYSetWorkFeedMm)

    CMsgUFYSetWorkFeedMm() = default;
    explicit CMsgUFYSetWorkFeedMm(float feedMm) : m_feedMm(feedMm) {}

    float getFeedMm() const { return m_feedMm; }

    // Keeps the FeedMm as the class's last one, then hands the message to the receivers. Under
    // the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The FeedMm of the last delivered message; 0 before the first. Any thread.
    static float getLastFeedMm();

private:
    float m_feedMm = 0;
};

} // namespace UFYI
