#include "drives/UMSI/CMsgUMSDisableStart.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <algorithm>
#include <vector>

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSDisableStart, 8)

namespace {

// Guarded by the class's channel mutex.
struct StartRefusal {
    std::vector<const void*> holders;
    bool disabled = false;
};

StartRefusal& startRefusal()
{
    // Never deleted: senders may withdraw while the program ends.
    static StartRefusal* refusal = new StartRefusal();
    return *refusal;
}

// The holder of messages without a sending object.
const char g_anonymousHolder = 0;

} // namespace

void CMsgUMSDisableStart::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Set", m_set);
}

bool CMsgUMSDisableStart::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    StartRefusal& refusal = startRefusal();
    const void* holder = m_holder != nullptr ? m_holder : &g_anonymousHolder;
    auto found = std::find(refusal.holders.begin(), refusal.holders.end(), holder);
    if (m_set) {
        if (found == refusal.holders.end()) {
            refusal.holders.push_back(holder);
        }
    } else {
        if (found == refusal.holders.end()) {
            return true;
        }
        refusal.holders.erase(found);
        if (!refusal.holders.empty()) {
            return true;
        }
    }
    refusal.disabled = m_set;
    return IMessage::deliver(receivers, key);
}

bool CMsgUMSDisableStart::isStartDisabled()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return startRefusal().disabled;
}

std::uint32_t CMsgUMSDisableStart::getHolderCount()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return static_cast<std::uint32_t>(startRefusal().holders.size());
}

std::uint32_t CMsgUMSDisableStart::CMsgUMSDisableStartSender::send(bool set)
{
    return MSGI::IMsgSender::send(new CMsgUMSDisableStart(set, this));
}

} // namespace UMSI
