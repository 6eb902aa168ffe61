/*
 * Defines the calibration message, which has no attributes to serialize.
 */
#include "drives/TTAI/CMsgTTAStepperCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTAStepperCalibrate, 8)

void CMsgTTAStepperCalibrate::serialize(SERI::ISerContext&) {}

} // namespace TTAI
