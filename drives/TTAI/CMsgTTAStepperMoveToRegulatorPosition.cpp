/*
 * Defines the regulator move message; it has no attributes, so it carries no position.
 */
#include "drives/TTAI/CMsgTTAStepperMoveToRegulatorPosition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTAStepperMoveToRegulatorPosition, 8)

void CMsgTTAStepperMoveToRegulatorPosition::serialize(SERI::ISerContext&) {}

} // namespace TTAI
