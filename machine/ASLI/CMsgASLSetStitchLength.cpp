/*
 * Gives the set-length message its script form: one unsigned number named StitchLength, with no
 * range check here.
 */
#include "machine/ASLI/CMsgASLSetStitchLength.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace ASLI {

MSGI_DEFINE_MESSAGE(CMsgASLSetStitchLength, 8)

void CMsgASLSetStitchLength::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StitchLength", m_stitchLength);
}

} // namespace ASLI
