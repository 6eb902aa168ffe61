/*
 * Defines the pattern selection message's class data and streams its number for reading and
 * writing.
 */
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace SWCI {

MSGI_DEFINE_MESSAGE(CMsgSWCSelectPattern, 8)

void CMsgSWCSelectPattern::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Nr", m_nr);
}

} // namespace SWCI
