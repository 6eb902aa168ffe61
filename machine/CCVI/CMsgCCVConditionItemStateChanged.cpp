#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FWK.h"
#include "machine/CCVI/CcviTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <array>

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVConditionItemStateChanged, 30)

namespace {

struct ItemState {
    bool known = false; // a state was delivered for the item
    bool fulFilled = true;
    bool needsUserConfirmation = false;
};

// Both guarded by the class's channel mutex; indexed by the item.
std::array<ItemState, LAST_ENUM> g_ccvItemStates;
std::array<std::int32_t, LAST_ENUM> g_ccvObserverCounts{};

std::size_t ccvItemIndex(EConditionItem item)
{
    TCSI_ASSERT(item >= 0 && item < LAST_ENUM);
    return static_cast<std::size_t>(item);
}

// The item states belong to one run of the framework: its end forgets them, so that a framework
// started again in the same process starts with no item's state known. The observer counts stay:
// they count objects that give their count back when they go.
void forgetItemStates()
{
    BTI::CMutexGuard guard(CMsgCCVConditionItemStateChanged::getClassChannel().getMutex());
    g_ccvItemStates.fill(ItemState{});
}
[[maybe_unused]] const bool g_itemStatesForgottenAtEnd = (FWK::addEndAction(&forgetItemStates), true);

} // namespace

CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChanged(EConditionItem item, bool fulFilled,
                                                                   bool needsUserConfirmation)
    : CConditionItemMessage(item), m_fulFilled(fulFilled), m_needsUserConfirmation(needsUserConfirmation)
{
    TCSI_ASSERT(item > UNDEFINED && item < LAST_ENUM);
}

void CMsgCCVConditionItemStateChanged::serialize(SERI::ISerContext& context)
{
    serializeItem(context);
    SERI::addSimple(context, "FulFilled", m_fulFilled);
    SERI::addSimple(context, "NeedsUserConfirmation", m_needsUserConfirmation);
}

bool CMsgCCVConditionItemStateChanged::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    if (getItem() <= UNDEFINED || getItem() >= LAST_ENUM) {
        traceUnknownItem(getClassChannel(), getItemName());
        return false;
    }
    ItemState& state = g_ccvItemStates[ccvItemIndex(getItem())];
    if (state.known && state.fulFilled == m_fulFilled && state.needsUserConfirmation == m_needsUserConfirmation) {
        return true;
    }
    state = {true, m_fulFilled, m_needsUserConfirmation};
    return IMessage::deliver(receivers, key);
}

bool CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(EConditionItem item)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ccvItemStates[ccvItemIndex(item)].fulFilled;
}

bool CMsgCCVConditionItemStateChanged::needsUserConfirmation(EConditionItem item)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ccvItemStates[ccvItemIndex(item)].needsUserConfirmation;
}

void CMsgCCVConditionItemStateChanged::setConditionItemObserved(EConditionItem item, bool observed)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    std::int32_t& count = g_ccvObserverCounts[ccvItemIndex(item)];
    if (observed) {
        ++count;
        return;
    }
    TCSI_ASSERT(count > 0);
    --count;
}

bool CMsgCCVConditionItemStateChanged::isConditionItemObserved(EConditionItem item)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_ccvObserverCounts[ccvItemIndex(item)] > 0;
}

} // namespace CCVI
