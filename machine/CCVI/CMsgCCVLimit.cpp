/*
 * Combines the limit requests of several parties into one maximum and one minimum per name. A sent
 * request reaches deliver, which bypasses the channel's own receivers and lets the manager record
 * the party's bound, recompute the limit and notify the name's receivers if it changed. The
 * manager's map is the shared state and takes no lock itself: deliver runs with the channel's
 * mutex already held, while the static functions and the receiver's destructor lock it first. An
 * entry lives only as long as it has a bound or a receiver.
 */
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

BTI::CMutex& channelMutex()
{
    return CMsgCCVLimit::getClassChannel().getMutex();
}

} // namespace

// The requests and the receivers of one name.
struct CMsgCCVLimit::CLimitManager::CEntry {
    std::map<std::uint64_t, double> upper;
    std::map<std::uint64_t, double> lower;
    // With no bounds the limits rest at the widest values, the same ones getLimit gives for an
    // unknown name, so removing an empty entry changes no answer.
    double maximum = DBL_MAX;
    double minimum = -DBL_MAX;
    std::int32_t receiverCount = 0;
    MSGI::IMsgReceiverList receivers;

    bool isEmpty() const { return upper.empty() && lower.empty() && receiverCount == 0; }
};

CMsgCCVLimit::CLimitManager::CLimitManager() = default;

CMsgCCVLimit::CLimitManager& CMsgCCVLimit::CLimitManager::instance()
{
    static auto* manager = new CLimitManager();
    return *manager;
}

bool CMsgCCVLimit::CLimitManager::combine(CMsgCCVLimit& message, ReceiverKey key)
{
    auto found = m_entries.find(message.m_name);
    if (found == m_entries.end()) {
        // A withdrawal for an unknown name has nothing to undo and must not create an entry.
        if (!message.m_set) {
            return false;
        }
        found = m_entries.emplace(message.m_name, std::make_unique<CEntry>()).first;
    }
    CEntry& entry = *found->second;
    std::map<std::uint64_t, double>& bounds = message.m_max ? entry.upper : entry.lower;
    if (message.m_set) {
        // Replaces the party's earlier bound: a party holds at most one maximum and one minimum
        // per name.
        bounds[message.m_party] = message.m_value;
    } else {
        bounds.erase(message.m_party);
    }
    double effective = message.m_max ? DBL_MAX : -DBL_MAX;
    for (const auto& [holder, bound] : bounds) {
        // Upper bounds of 800 and 600 give 600; withdrawing the 600 gives 800, and withdrawing
        // that too gives DBL_MAX again. Of lower bounds the largest wins.
        effective = message.m_max ? std::min(effective, bound) : std::max(effective, bound);
    }
    double& stored = message.m_max ? entry.maximum : entry.minimum;
    bool delivered = false;
    if (effective != stored) {
        stored = effective;
        // Receivers read the combined limit here, not the party's own bound, which is already
        // stored above.
        message.m_value = effective;
        delivered = entry.receivers.getCount() != 0 && entry.receivers.deliver(&message, key);
    }
    // Comes last because entry and stored refer into the object this frees.
    if (entry.isEmpty()) {
        m_entries.erase(found);
    }
    return delivered;
}

double CMsgCCVLimit::CLimitManager::getLimit(const std::string& name, bool max) const
{
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        return max ? DBL_MAX : -DBL_MAX;
    }
    return max ? found->second->maximum : found->second->minimum;
}

void CMsgCCVLimit::CLimitManager::registerReceiver(const std::string& name, bool on, MSGI::IMsgReceiver* receiver)
{
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        if (!on) {
            return;
        }
        found = m_entries.emplace(name, std::make_unique<CEntry>()).first;
    }
    CEntry& entry = *found->second;
    if (on) {
        entry.receivers.addReceiver(receiver);
    } else {
        entry.receivers.removeReceiver(receiver);
    }
    // Recounted from the list instead of stepped up or down, so the two cannot drift apart.
    entry.receiverCount = static_cast<std::int32_t>(entry.receivers.getCount());
    if (entry.isEmpty()) {
        m_entries.erase(found);
    }
}

void CMsgCCVLimit::CLimitManager::removeReceiver(MSGI::IMsgReceiver* receiver)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        entry->second->receivers.removeReceiver(receiver);
        entry->second->receiverCount = static_cast<std::int32_t>(entry->second->receivers.getCount());
        // erase returns the next iterator; stepping an erased one would be undefined.
        entry = entry->second->isEmpty() ? m_entries.erase(entry) : std::next(entry);
    }
}

std::uint32_t CMsgCCVLimit::CLimitManager::getEntryCount() const
{
    return static_cast<std::uint32_t>(m_entries.size());
}

void CMsgCCVLimit::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "Set", m_set);
    SERI::addSimple(context, "Max", m_max);
}

std::int32_t CMsgCCVLimit::toLong(double value)
{
    // The range is checked before the cast, since converting an out-of-range double to an integer
    // is undefined. In range, 600.4 gives 600 and 600.5 gives 601.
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
    return CLimitManager::instance().combine(*this, key);
}

double CMsgCCVLimit::getLimit(const std::string& name, bool max)
{
    BTI::CMutexGuard guard(channelMutex());
    return CLimitManager::instance().getLimit(name, max);
}

std::int32_t CMsgCCVLimit::getLimitAsLong(const std::string& name, bool max)
{
    return toLong(getLimit(name, max));
}

void CMsgCCVLimit::registerReceiver(const std::string& name, bool on, MSGI::IMsgReceiver* receiver)
{
    BTI::CMutexGuard guard(channelMutex());
    CLimitManager::instance().registerReceiver(name, on, receiver);
}

std::uint32_t CMsgCCVLimit::getEntryCount()
{
    BTI::CMutexGuard guard(channelMutex());
    return CLimitManager::instance().getEntryCount();
}

std::uint32_t CMsgCCVLimit::CMsgCCVLimitSender::send(const std::string& name, double value, bool set, bool max)
{
    return MSGI::IMsgSender::send(new CMsgCCVLimit(name, value, set, max, getIdentity()));
}

CMsgCCVLimit::CMsgCCVLimitReceiver::~CMsgCCVLimitReceiver()
{
    BTI::CMutexGuard guard(channelMutex());
    CLimitManager::instance().removeReceiver(this);
}

void CMsgCCVLimit::CMsgCCVLimitReceiver::registerForLimit(const std::string& name, bool on)
{
    registerReceiver(name, on, this);
}

} // namespace CCVI
