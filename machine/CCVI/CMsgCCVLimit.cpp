#include "machine/CCVI/CMsgCCVLimit.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVLimit, 8)

namespace {

// The requests and the receivers of one name.
struct LimitEntry {
    std::map<const void*, double> upper;
    std::map<const void*, double> lower;
    double maximum = DBL_MAX;
    double minimum = -DBL_MAX;
    std::int32_t receiverCount = 0;
    MSGI::IMsgReceiverList receivers;

    bool isEmpty() const { return upper.empty() && lower.empty() && receiverCount == 0; }
};

// Guarded by the class's channel mutex. Never deleted: senders may withdraw while the program
// ends.
std::map<std::string, std::unique_ptr<LimitEntry>>& limits()
{
    static auto* entries = new std::map<std::string, std::unique_ptr<LimitEntry>>();
    return *entries;
}

// The party of messages without a sending object.
const char g_anonymousParty = 0;

BTI::CMutex& channelMutex()
{
    return CMsgCCVLimit::getClassChannel().getMutex();
}

} // namespace

void CMsgCCVLimit::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "Set", m_set);
    SERI::addSimple(context, "Max", m_max);
}

std::int32_t CMsgCCVLimit::toLong(double value)
{
    if (value <= -2147483648.0) {
        return INT32_MIN;
    }
    if (value >= 2147483647.0) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(value + 0.5);
}

bool CMsgCCVLimit::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    auto& entries = limits();
    auto found = entries.find(m_name);
    if (found == entries.end()) {
        if (!m_set) {
            return false;
        }
        found = entries.emplace(m_name, std::make_unique<LimitEntry>()).first;
    }
    LimitEntry& entry = *found->second;
    std::map<const void*, double>& bounds = m_max ? entry.upper : entry.lower;
    const void* party = m_party != nullptr ? m_party : &g_anonymousParty;
    if (m_set) {
        bounds[party] = m_value;
    } else {
        bounds.erase(party);
    }
    double effective = m_max ? DBL_MAX : -DBL_MAX;
    for (const auto& [holder, bound] : bounds) {
        effective = m_max ? std::min(effective, bound) : std::max(effective, bound);
    }
    double& stored = m_max ? entry.maximum : entry.minimum;
    bool delivered = false;
    if (effective != stored) {
        stored = effective;
        m_value = effective;
        delivered = entry.receivers.getCount() != 0 && entry.receivers.deliver(this, key);
    }
    if (entry.isEmpty()) {
        entries.erase(found);
    }
    return delivered;
}

double CMsgCCVLimit::getLimit(const std::string& name, bool max)
{
    BTI::CMutexGuard guard(channelMutex());
    auto found = limits().find(name);
    if (found == limits().end()) {
        return max ? DBL_MAX : -DBL_MAX;
    }
    return max ? found->second->maximum : found->second->minimum;
}

std::int32_t CMsgCCVLimit::getLimitAsLong(const std::string& name, bool max)
{
    return toLong(getLimit(name, max));
}

void CMsgCCVLimit::registerReceiver(const std::string& name, bool on, MSGI::IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(channelMutex());
    auto& entries = limits();
    auto found = entries.find(name);
    if (found == entries.end()) {
        if (!on) {
            return;
        }
        found = entries.emplace(name, std::make_unique<LimitEntry>()).first;
    }
    LimitEntry& entry = *found->second;
    if (on) {
        entry.receivers.addReceiver(receiver);
    } else {
        entry.receivers.removeReceiver(receiver);
    }
    entry.receiverCount = static_cast<std::int32_t>(entry.receivers.getCount());
    if (entry.isEmpty()) {
        entries.erase(found);
    }
}

std::uint32_t CMsgCCVLimit::getEntryCount()
{
    BTI::CMutexGuard guard(channelMutex());
    return static_cast<std::uint32_t>(limits().size());
}

std::uint32_t CMsgCCVLimit::CMsgCCVLimitSender::send(const std::string& name, double value, bool set, bool max)
{
    return MSGI::IMsgSender::send(new CMsgCCVLimit(name, value, set, max, this));
}

CMsgCCVLimit::CMsgCCVLimitReceiver::~CMsgCCVLimitReceiver()
{
    BTI::CMutexGuard guard(channelMutex());
    auto& entries = limits();
    for (auto entry = entries.begin(); entry != entries.end();) {
        entry->second->receivers.removeReceiver(this);
        entry->second->receiverCount = static_cast<std::int32_t>(entry->second->receivers.getCount());
        entry = entry->second->isEmpty() ? entries.erase(entry) : std::next(entry);
    }
}

void CMsgCCVLimit::CMsgCCVLimitReceiver::registerForLimit(const std::string& name, bool on)
{
    registerReceiver(name, on, this);
}

} // namespace CCVI
