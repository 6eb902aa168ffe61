#include "emulator/PFEI/CMsgPFEItemInitialized.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <map>
#include <mutex>

namespace PFEI {

MSGI_DEFINE_MESSAGE(CMsgPFEItemInitialized, 1000)

namespace {
// After the class's channel, which it refers to. Keyed by filter: "" holds the receivers that
// take every announcement.
MSGI::CNamedReceiverLists g_initializedReceivers(CMsgPFEItemInitialized::getClassChannel());

// The last announcement of each output item, for the receivers that come after it. Their own lock:
// deliver runs under the channel's mutex, the value reports under another channel's.
struct KeptAnnouncement {
    std::uint32_t itemType = 0;
    std::string description;
    double value = 0.0;
    double factor = 0.0;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    std::string unit;
};
std::mutex g_keptMutex;
std::map<std::string, KeptAnnouncement> g_keptAnnouncements;

void forgetKeptAnnouncements()
{
    std::lock_guard lock(g_keptMutex);
    g_keptAnnouncements.clear();
}

} // namespace

CMsgPFEItemInitialized::CMsgPFEItemInitialized(std::string itemId, std::uint32_t itemType, bool output,
                                               std::string description, double value, double factor, double rangeMin,
                                               double rangeMax, std::string unit)
    : m_itemId(std::move(itemId)), m_itemType(itemType), m_output(output), m_description(std::move(description)),
      m_value(value), m_factor(factor), m_rangeMin(rangeMin), m_rangeMax(rangeMax), m_unit(std::move(unit))
{
}

void CMsgPFEItemInitialized::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "itemId", m_itemId);
    SERI::addSimple(context, "itemType", m_itemType);
    SERI::addSimple(context, "output", m_output);
    SERI::addSimple(context, "description", m_description);
    SERI::addSimple(context, "value", m_value);
    SERI::addSimple(context, "factor", m_factor);
    SERI::addSimple(context, "rangeMin", m_rangeMin);
    SERI::addSimple(context, "rangeMax", m_rangeMax);
    SERI::addSimple(context, "unit", m_unit);
}

bool CMsgPFEItemInitialized::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    // Input items announce only that they take changes: the output item's announcement is the one
    // with value, factor and range.
    if (key == 0 && m_output && !m_itemId.empty()) {
        static std::once_flag registered;
        std::call_once(registered, [] { FWK::addEndAction(&forgetKeptAnnouncements); });
        std::lock_guard lock(g_keptMutex);
        g_keptAnnouncements[m_itemId] =
            KeptAnnouncement{m_itemType, m_description, m_value, m_factor, m_rangeMin, m_rangeMax, m_unit};
    }
    bool taken = g_initializedReceivers.deliver(this, std::string(), key);
    if (!m_itemId.empty() && !(taken && key != 0)) {
        taken = g_initializedReceivers.deliver(this, m_itemId, key) || taken;
    }
    return taken;
}

void CMsgPFEItemInitialized::onDispatch()
{
    if (!m_replay) {
        return;
    }
    // Sent to one receiver: only the thread that hands it over reads it from now on.
    std::lock_guard lock(g_keptMutex);
    auto kept = g_keptAnnouncements.find(m_itemId);
    if (kept == g_keptAnnouncements.end()) {
        return;
    }
    const KeptAnnouncement& last = kept->second;
    m_itemType = last.itemType;
    m_description = last.description;
    m_value = last.value;
    m_factor = last.factor;
    m_rangeMin = last.rangeMin;
    m_rangeMax = last.rangeMax;
    m_unit = last.unit;
}

std::uint32_t CMsgPFEItemInitialized::getKeptCount()
{
    std::lock_guard lock(g_keptMutex);
    return static_cast<std::uint32_t>(g_keptAnnouncements.size());
}

void CMsgPFEItemInitialized::noteReportedValue(const std::string& itemId, double value)
{
    std::lock_guard lock(g_keptMutex);
    auto kept = g_keptAnnouncements.find(itemId);
    if (kept != g_keptAnnouncements.end()) {
        kept->second.value = value;
    }
}

CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::CMsgPFEItemInitializedSender()
    : MSGI::IMsgSender(&CMsgPFEItemInitialized::getClassChannel())
{
}

std::uint32_t CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(const std::string& itemId,
                                                                         std::uint32_t itemType, bool output,
                                                                         const std::string& description, double value,
                                                                         double factor, double rangeMin,
                                                                         double rangeMax, const std::string& unit)
{
    return MSGI::IMsgSender::send(
        new CMsgPFEItemInitialized(itemId, itemType, output, description, value, factor, rangeMin, rangeMax, unit));
}

CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::CMsgPFEItemInitializedReceiver()
    : MSGI::IMsgReceiver(&CMsgPFEItemInitialized::getClassChannel())
{
    g_initializedReceivers.subscribe(std::string(), true, this);
}

CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::~CMsgPFEItemInitializedReceiver()
{
    g_initializedReceivers.unsubscribeEverywhere(this);
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::setItemFilter(const std::string& itemId)
{
    {
        BTI::CMutexGuard guard(CMsgPFEItemInitialized::getClassChannel().getMutex());
        g_initializedReceivers.subscribe(m_filter, false, this);
        m_filter = itemId;
        g_initializedReceivers.subscribe(m_filter, true, this);
    }
    if (itemId.empty()) {
        return;
    }
    KeptAnnouncement last;
    {
        std::lock_guard lock(g_keptMutex);
        auto kept = g_keptAnnouncements.find(itemId);
        if (kept == g_keptAnnouncements.end()) {
            return;
        }
        last = kept->second;
    }
    auto* again = new CMsgPFEItemInitialized(itemId, last.itemType, true, last.description, last.value, last.factor,
                                             last.rangeMin, last.rangeMax, last.unit);
    again->m_replay = true;
    // To this receiver alone, queued on its thread like every announcement. Reports of the item
    // go on another channel and do not wait for this one: the announcement reads the item's kept
    // one again when it is handled (onDispatch).
    CMsgPFEItemInitialized::getClassChannel().send(again, getReceiver());
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::onMsgPFEItemInitialized(CMsgPFEItemInitialized* message)
{
    onItemInitialized(message->getItemId(), message->getItemType(), message->isOutput(), message->getDescription(),
                      message->getValue(), message->getFactor());
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::onItemInitialized(const std::string&, std::uint32_t, bool,
                                                                               const std::string&, double, double)
{
}

} // namespace PFEI
