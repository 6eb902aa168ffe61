/*
 * Defines the hoop status message and remembers the latest one for later callers. Each delivery
 * updates the kept message and the two kept coordinates, which the static getters return without
 * any new request to the module.
 */
#include "machine/EBYI/CMsgEBYHoopStatus.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYHoopStatus, 100)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgEBYHoopStatus> g_ebyHoopStatusLast;
MSGI::CLastValue<CMsgEBYHoopStatus, std::int32_t> g_ebyLastPosInHoopX(0);
MSGI::CLastValue<CMsgEBYHoopStatus, std::int32_t> g_ebyLastPosInHoopY(0);
} // namespace

void CMsgEBYHoopStatus::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "HoopType", m_hoopType);
    SERI::addSimple(context, "MovingStatus", m_movingStatus);
    SERI::addSimple(context, "PosInHoopX", m_posInHoopX);
    SERI::addSimple(context, "PosInHoopY", m_posInHoopY);
    SERI::addSimple(context, "XSensorIsOk", m_xSensorIsOk);
    SERI::addSimple(context, "YSensorIsOk", m_ySensorIsOk);
}

bool CMsgEBYHoopStatus::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored before the receivers are called, so one that asks for the last message or position
    // while handling this status gets this status and not the previous one.
    g_ebyHoopStatusLast.store(this);
    g_ebyLastPosInHoopX.store(m_posInHoopX);
    g_ebyLastPosInHoopY.store(m_posInHoopY);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgEBYHoopStatus> CMsgEBYHoopStatus::getLastMessage()
{
    return g_ebyHoopStatusLast.get();
}

// A result of 0 can also mean that no status has come yet; only getLastMessage tells the two
// apart. It also suits callers that need X and Y from the same status, since a delivery may fall
// between two getter calls.
std::int32_t CMsgEBYHoopStatus::getLastPosInHoopX()
{
    return g_ebyLastPosInHoopX.get();
}

std::int32_t CMsgEBYHoopStatus::getLastPosInHoopY()
{
    return g_ebyLastPosInHoopY.get();
}

} // namespace EBYI
