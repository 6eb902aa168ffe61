/*
 * Keeps the value of the last delivered message in one atomic shared by the whole class. Relaxed
 * access is enough because no other data is published through it.
 */
#include "drives/UTOI/CMsgUTOSensorValueChanged.h"

#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <atomic>

namespace UTOI {

MSGI_DEFINE_MESSAGE(CMsgUTOSensorValueChanged, 8)

namespace {
std::atomic<std::uint32_t> g_utoLastNewValue{0};
// The last value belongs to one run of the framework: its end forgets it.
void forgetLastNewValue()
{
    g_utoLastNewValue.store(0, std::memory_order_relaxed);
}
// The comma expression registers the end action during static initialisation and gives the
// constant its value.
[[maybe_unused]] const bool g_utoLastNewValueForgottenAtEnd = (FWK::addEndAction(&forgetLastNewValue), true);
} // namespace

void CMsgUTOSensorValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "NewValue", m_newValue);
}

bool CMsgUTOSensorValueChanged::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored before the receivers are called, so one that asks getLastNewValue does not find an
    // older value.
    g_utoLastNewValue.store(m_newValue, std::memory_order_relaxed);
    return IMessage::deliver(receivers, key);
}

std::uint32_t CMsgUTOSensorValueChanged::getLastNewValue()
{
    return g_utoLastNewValue.load(std::memory_order_relaxed);
}

} // namespace UTOI
