#include "drives/UTOI/CMsgUTOSensorValueChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"

#include <atomic>

namespace UTOI {

MSGI_DEFINE_MESSAGE(CMsgUTOSensorValueChanged, 8)

namespace {
std::atomic<std::uint32_t> g_utoLastNewValue{0};
} // namespace

void CMsgUTOSensorValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "NewValue", m_newValue);
}

bool CMsgUTOSensorValueChanged::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_utoLastNewValue.store(m_newValue, std::memory_order_relaxed);
    return IMessage::deliver(receivers, key);
}

std::uint32_t CMsgUTOSensorValueChanged::getLastNewValue()
{
    return g_utoLastNewValue.load(std::memory_order_relaxed);
}

} // namespace UTOI
