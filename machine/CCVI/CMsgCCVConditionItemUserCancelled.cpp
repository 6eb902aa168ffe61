/*
 * Carries nothing beyond the item's name, so serializing is left entirely to the common base
 * class.
 */
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVConditionItemUserCancelled, 32)

void CMsgCCVConditionItemUserCancelled::serialize(SERI::ISerContext& context)
{
    serializeItem(context);
}

} // namespace CCVI
