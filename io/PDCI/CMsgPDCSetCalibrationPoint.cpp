#include "io/PDCI/CMsgPDCSetCalibrationPoint.h"

#include "messaging/MSGI/MsgClassDefinition.h"

#include <atomic>

namespace PDCI {

MSGI_DEFINE_MESSAGE(CMsgPDCSetCalibrationPoint, 12)

namespace {

std::atomic<std::int32_t> g_lastX{0};
std::atomic<std::int32_t> g_lastY{0};

} // namespace

void CMsgPDCSetCalibrationPoint::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionX", m_x);
    SERI::addSimple(context, "PositionY", m_y);
}

bool CMsgPDCSetCalibrationPoint::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_lastX = m_x;
    g_lastY = m_y;
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgPDCSetCalibrationPoint::getLastPositionX()
{
    return g_lastX.load();
}

std::int32_t CMsgPDCSetCalibrationPoint::getLastPositionY()
{
    return g_lastY.load();
}

} // namespace PDCI
