/*
 * Defines the tick message; serialize is empty because it has no fields.
 */
#include "emulator/PFE/CMsgPFETick.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFE {

MSGI_DEFINE_MESSAGE(CMsgPFETick, 128)

void CMsgPFETick::serialize(SERI::ISerContext&) {}

} // namespace PFE
