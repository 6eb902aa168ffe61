/*
 * Defines the no-tension message, which has no attributes to serialize.
 */
#include "drives/TTAI/CMsgTTASetNoTension.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTASetNoTension, 8)

void CMsgTTASetNoTension::serialize(SERI::ISerContext&) {}

} // namespace TTAI
