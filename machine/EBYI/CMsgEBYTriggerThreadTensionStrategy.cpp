/*
 * Defines the message class; its serialize leaves the context untouched, adding no attribute.
 */
#include "machine/EBYI/CMsgEBYTriggerThreadTensionStrategy.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYTriggerThreadTensionStrategy, 8)

void CMsgEBYTriggerThreadTensionStrategy::serialize(SERI::ISerContext&) {}

} // namespace EBYI
