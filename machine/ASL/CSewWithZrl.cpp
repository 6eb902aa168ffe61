#include "machine/ASL/CSewWithZrl.h"

#include "serialisation/SERI/AddSimple.h"

namespace ASL {

void CSewWithZrl::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRL_SWITCH_OFF_TIME", m_switchOffTime);
    SERI::addSimple(context, "ZRL_NUMBER_OF_SECURING_STITCHES", m_numberOfSecuringStitches);
    SERI::addSimple(context, "ZRL_SEW_SECURING_STITCH_SPEED", m_securingStitchSpeed);
}

} // namespace ASL
