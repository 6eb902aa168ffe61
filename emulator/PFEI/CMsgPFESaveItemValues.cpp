/*
 * Serialises to nothing: the type of the message is the whole request.
 */
#include "emulator/PFEI/CMsgPFESaveItemValues.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFEI {

MSGI_DEFINE_MESSAGE(CMsgPFESaveItemValues, 8)

void CMsgPFESaveItemValues::serialize(SERI::ISerContext&) {}

} // namespace PFEI
