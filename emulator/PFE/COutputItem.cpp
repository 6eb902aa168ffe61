/*
 * Announces the item once with its presentation and value, then turns value changes into messages.
 * Changes before the announcement are dropped by a flag that both threads use under the expression
 * lock.
 */
#include "emulator/PFE/COutputItem.h"

#include "emulator/PFE/ExpressionLock.h"

namespace PFE {

void COutputItem::resolveInputs()
{
    COutputExpression::resolveInputs();
    readItemId(*this);
    readString("Description", m_description);
    readFloat("Factor", m_factor);
    readFloat("RangeMin", m_rangeMin);
    readFloat("RangeMax", m_rangeMax);
    readString("Unit", m_unit);
}

void COutputItem::initializeItem(SYMI::CConfirmationTokenPtr token)
{
    double value = 0.0;
    {
        CExpressionLock lock;
        value = getValue();
    }
    PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(itemId(), getItemType(), true, m_description,
                                                                     value, m_factor, m_rangeMin, m_rangeMax, m_unit);
    {
        // Set only after the send, so no change report can go out ahead of the announcement.
        CExpressionLock lock;
        m_announced = true;
    }
    token = SYMI::CConfirmationTokenPtr();
}

void COutputItem::onValueChanged(double value)
{
    if (!m_announced) {
        return;
    }
    // The value is captured by copy, so the report carries this change even if the node changes
    // again before the lock is released.
    CExpressionLock::afterUnlock(
        [this, value] { PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::send(itemId(), value); });
}

} // namespace PFE
