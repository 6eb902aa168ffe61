/*
 * Defines the message class; serialize adds nothing, so no stitch index is written.
 */
#include "machine/EBYI/CMsgEBYWriteStitchIndexToEeprom.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYWriteStitchIndexToEeprom, 8)

void CMsgEBYWriteStitchIndexToEeprom::serialize(SERI::ISerContext&) {}

} // namespace EBYI
