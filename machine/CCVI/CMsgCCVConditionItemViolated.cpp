/*
 * Reports a condition item as violated and keeps messages without a valid item away from the
 * receivers. Unlike the state-changed message it remembers nothing, so repeated reports for one
 * item are all passed on.
 */
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"

#include "machine/CCVI/CcviTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVConditionItemViolated, 64)

CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolated(EConditionItem item) : CConditionItemMessage(item)
{
    TCSI_ASSERT(item > UNDEFINED && item < LAST_ENUM);
}

void CMsgCCVConditionItemViolated::serialize(SERI::ISerContext& context)
{
    serializeItem(context);
}

bool CMsgCCVConditionItemViolated::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // The constructor's assertion does not cover messages read from a stream, where a name that
    // names no item yields UNDEFINED; these are traced and dropped.
    if (getItem() <= UNDEFINED || getItem() >= LAST_ENUM) {
        traceUnknownItem(getClassChannel(), getItemName());
        return false;
    }
    return IMessage::deliver(receivers, key);
}

} // namespace CCVI
