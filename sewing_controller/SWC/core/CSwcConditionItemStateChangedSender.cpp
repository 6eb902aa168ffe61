/*
 * Turns a bool into a condition-item message, but only when it differs from the last value sent by
 * any sender in the process; the item id chosen at construction travels with the message and plays
 * no part in that comparison.
 */
#include "sewing_controller/SWC/core/CSwcConditionItemStateChangedSender.h"

#include "machine/CCVI/EConditionItem.h"

namespace SWC {

namespace {

// none equals neither value that send() can ask for, so the first call passes the check whichever
// bool it carries.
enum class LastItemState { none, fulfilled, violated };

// Class-wide and never reset while the process runs (only tests reset it).
LastItemState g_lastItemState = LastItemState::none;

} // namespace

CSwcConditionItemStateChangedSender::CSwcConditionItemStateChangedSender(std::int32_t aConditionItem)
    : m_conditionItem(aConditionItem)
{
}

CSwcConditionItemStateChangedSender::~CSwcConditionItemStateChangedSender() = default;

void CSwcConditionItemStateChangedSender::send(bool aFulfilled)
{
    const LastItemState wanted = aFulfilled ? LastItemState::fulfilled : LastItemState::violated;
    if (g_lastItemState == wanted) {
        return;
    }
    m_fulfilled = aFulfilled;
    g_lastItemState = wanted;
    CMsgCCVConditionItemStateChangedSender::send(static_cast<CCVI::EConditionItem>(m_conditionItem), aFulfilled, false);
}

void CSwcConditionItemStateChangedSender::resetClassWideState()
{
    g_lastItemState = LastItemState::none;
}

} // namespace SWC
