#include "drives/UMSI/CMsgUMSDisableStart.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSDisableStart, 8)

namespace {

// Guarded by the class's channel mutex.
struct StartRefusal {
    std::vector<std::uint64_t> holders;
    bool disabled = false;
};

StartRefusal& startRefusal()
{
    // Never deleted: senders may withdraw while the program ends.
    static StartRefusal* refusal = new StartRefusal();
    return *refusal;
}

std::atomic<std::uint64_t> g_nextHolderId{1};

// The refusals belong to one run of the framework: its end forgets them, so that a framework
// started again in the same process starts with the start allowed and no holder.
void forgetRefusals()
{
    BTI::CMutexGuard guard(CMsgUMSDisableStart::getClassChannel().getMutex());
    StartRefusal& refusal = startRefusal();
    refusal.holders.clear();
    refusal.disabled = false;
}
[[maybe_unused]] const bool g_refusalsForgottenAtEnd = (FWK::addEndAction(&forgetRefusals), true);

} // namespace

void CMsgUMSDisableStart::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Set", m_set);
}

bool CMsgUMSDisableStart::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    StartRefusal& refusal = startRefusal();
    auto found = std::find(refusal.holders.begin(), refusal.holders.end(), m_holder);
    if (m_set) {
        if (found == refusal.holders.end()) {
            refusal.holders.push_back(m_holder);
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

CMsgUMSDisableStart::CMsgUMSDisableStartSender::CMsgUMSDisableStartSender()
    : MSGI::IMsgSender(&CMsgUMSDisableStart::getClassChannel()), m_holderId(g_nextHolderId.fetch_add(1))
{
}

std::uint32_t CMsgUMSDisableStart::CMsgUMSDisableStartSender::send(bool set)
{
    return MSGI::IMsgSender::send(new CMsgUMSDisableStart(set, m_holderId));
}

} // namespace UMSI
