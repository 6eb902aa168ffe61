/*
 * Defines the calibration message, which carries no data, so serialize is empty.
 */
#include "machine/EBYI/CMsgEBYCalibrateModule.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYCalibrateModule, 8)

void CMsgEBYCalibrateModule::serialize(SERI::ISerContext&) {}

} // namespace EBYI
