/*
 * Keeps the last state of each LED in a map beside the message class: deliver writes it as a
 * message goes out, and getLastLEDState reads it.
 */
#include "io/KICI/CMsgKICActivateLED.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <map>

namespace KICI {

MSGI_DEFINE_MESSAGE(CMsgKICActivateLED, 16)

namespace {

// The last state of every LED; guarded by the channel's mutex.
std::map<std::int32_t, bool> g_ledStates;

} // namespace

void CMsgKICActivateLED::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "LEDID", m_ledId);
    SERI::addSimple(context, "Activate", m_activate);
}

bool CMsgKICActivateLED::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Takes no lock itself, as it runs under the channel's mutex. The state is recorded before the
    // hand-over, even when there is no receiver.
    g_ledStates[m_ledId] = m_activate;
    return IMessage::deliver(receivers, key);
}

bool CMsgKICActivateLED::getLastLEDState(std::int32_t ledId, bool& state)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    auto found = g_ledStates.find(ledId);
    if (found == g_ledStates.end()) {
        return false;
    }
    state = found->second;
    return true;
}

} // namespace KICI
