#include "machine/EBYI/CMsgEBYModuleSensorsActiveState.h"

#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYModuleSensorsActiveState, 32)

namespace {
// Defined after the pool: statics of one file go in reverse order, so the kept message returns to
// the pool before the pool itself goes.
MSGI::CLastMessage<CMsgEBYModuleSensorsActiveState> g_ebyModuleSensorsActiveStateLast;
} // namespace

void CMsgEBYModuleSensorsActiveState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "XAxisSensorIsActive", m_xAxisSensorIsActive);
    SERI::addSimple(context, "YAxisSensorIsActive", m_yAxisSensorIsActive);
}

bool CMsgEBYModuleSensorsActiveState::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_ebyModuleSensorsActiveStateLast.store(this);
    return IMessage::deliver(receivers, key);
}

MMU::CRcPtr<CMsgEBYModuleSensorsActiveState> CMsgEBYModuleSensorsActiveState::getLastMessage()
{
    return g_ebyModuleSensorsActiveStateLast.get();
}

} // namespace EBYI
