/*
 * Defines the reset message, which has no attributes to serialize.
 */
#include "drives/TTAI/CMsgTTAResetNoTension.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTAResetNoTension, 8)

void CMsgTTAResetNoTension::serialize(SERI::ISerContext&) {}

} // namespace TTAI
