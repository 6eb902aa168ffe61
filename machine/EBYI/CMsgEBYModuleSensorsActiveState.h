#pragma once
// Whether the embroidery module's X and Y axis sensors are active. A state message: the class
// keeps the last one delivered (getLastMessage). Nothing in this system sends or receives it.
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

namespace EBYI {

class CMsgEBYModuleSensorsActiveState : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYModuleSensorsActiveState, onMsgEBYModuleSensorsActiveState)

    CMsgEBYModuleSensorsActiveState() = default;
    CMsgEBYModuleSensorsActiveState(bool xAxisSensorIsActive, bool yAxisSensorIsActive)
        : m_xAxisSensorIsActive(xAxisSensorIsActive), m_yAxisSensorIsActive(yAxisSensorIsActive)
    {
    }

    bool getXAxisSensorIsActive() const { return m_xAxisSensorIsActive; }
    bool getYAxisSensorIsActive() const { return m_yAxisSensorIsActive; }

    // Keeps the message as the class's last one (releasing the one kept before), then hands it to
    // the receivers as every message does; so it is kept also when nobody receives it. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last message delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgEBYModuleSensorsActiveState> getLastMessage();

private:
    bool m_xAxisSensorIsActive = false;
    bool m_yAxisSensorIsActive = false;
};

} // namespace EBYI
