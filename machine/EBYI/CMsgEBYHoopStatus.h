#pragma once
// The hoop report of the embroidery module: the detected hoop's code, the moving status (0 moving,
// 1 at rest after a move, calibration or detection, 2 the move failed), the position in the hoop in
// tenths of a millimetre and the sensors' state. A state message: the class keeps the last one
// delivered and its position (getLastMessage, getLastPosInHoopX/Y). Produced by script commands or
// by class name from outside; received by the waiting script commands and the embroidery UI.
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYHoopStatus : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYHoopStatus, onMsgEBYHoopStatus)

    CMsgEBYHoopStatus() = default;
    CMsgEBYHoopStatus(std::int32_t hoopType, std::int32_t movingStatus, std::int32_t posInHoopX,
                      std::int32_t posInHoopY, bool xSensorIsOk, bool ySensorIsOk)
        : m_hoopType(hoopType), m_movingStatus(movingStatus), m_posInHoopX(posInHoopX), m_posInHoopY(posInHoopY),
          m_xSensorIsOk(xSensorIsOk), m_ySensorIsOk(ySensorIsOk)
    {
    }

    std::int32_t getHoopType() const { return m_hoopType; }
    std::int32_t getMovingStatus() const { return m_movingStatus; }
    std::int32_t getPosInHoopX() const { return m_posInHoopX; }
    std::int32_t getPosInHoopY() const { return m_posInHoopY; }
    bool getXSensorIsOk() const { return m_xSensorIsOk; }
    bool getYSensorIsOk() const { return m_ySensorIsOk; }

    // Keeps the message as the class's last one (releasing the one kept before), then hands it to
    // the receivers as every message does; so it is kept also when nobody receives it. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The last message delivered, or an empty pointer before the first; the pointer keeps that
    // message alive while a newer one replaces it. Any thread, under the channel's mutex.
    static MMU::CRcPtr<CMsgEBYHoopStatus> getLastMessage();
    // "PosInHoopX" and "PosInHoopY" of the last hoop status delivered, 0 before the first. Any
    // thread, under the channel's mutex.
    static std::int32_t getLastPosInHoopX();
    static std::int32_t getLastPosInHoopY();

private:
    std::int32_t m_hoopType = 0;
    std::int32_t m_movingStatus = 0;
    std::int32_t m_posInHoopX = 0;
    std::int32_t m_posInHoopY = 0;
    bool m_xSensorIsOk = false;
    bool m_ySensorIsOk = false;
};

} // namespace EBYI
