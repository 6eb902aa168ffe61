/*
 * Streams a calibration position and keeps the last delivered one in two process-wide atomics,
 * separate from the last position of the pointing messages.
 */
#include "io/PDCI/CMsgPDCSetCalibrationPoint.h"

#include "messaging/MSGI/MsgClassDefinition.h"

#include <atomic>

namespace PDCI {

MSGI_DEFINE_MESSAGE(CMsgPDCSetCalibrationPoint, 12)

namespace {

std::atomic<std::int32_t> g_lastCalibrationX{0};
std::atomic<std::int32_t> g_lastCalibrationY{0};

} // namespace

void CMsgPDCSetCalibrationPoint::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionX", m_x);
    SERI::addSimple(context, "PositionY", m_y);
}

bool CMsgPDCSetCalibrationPoint::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored whatever the base delivery returns: once (20, 252) is delivered, the getters give 20
    // and 252 until the next delivery.
    g_lastCalibrationX = m_x;
    g_lastCalibrationY = m_y;
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgPDCSetCalibrationPoint::getLastPositionX()
{
    return g_lastCalibrationX.load();
}

std::int32_t CMsgPDCSetCalibrationPoint::getLastPositionY()
{
    return g_lastCalibrationY.load();
}

} // namespace PDCI
