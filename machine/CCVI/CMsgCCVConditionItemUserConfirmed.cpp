/*
 * Adds no attribute of its own: the item's name, handled by the base class, is the whole content.
 */
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVConditionItemUserConfirmed, 32)

void CMsgCCVConditionItemUserConfirmed::serialize(SERI::ISerContext& context)
{
    serializeItem(context);
}

} // namespace CCVI
