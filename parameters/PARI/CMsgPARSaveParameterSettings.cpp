/*
 * Defines the save request; serialize adds nothing because the message has no attributes.
 */
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PARI {

MSGI_DEFINE_MESSAGE(CMsgPARSaveParameterSettings, 8)

void CMsgPARSaveParameterSettings::serialize(SERI::ISerContext&) {}

} // namespace PARI
