/*
 * Serialises the one flag as an optional attribute, so input written without it stays readable.
 */
#include "drives/PFPI/CMsgPFPStepperCalibrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFPI {

MSGI_DEFINE_MESSAGE(CMsgPFPStepperCalibrate, 8)

void CMsgPFPStepperCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Immediate", m_immediate, false);
}

} // namespace PFPI
