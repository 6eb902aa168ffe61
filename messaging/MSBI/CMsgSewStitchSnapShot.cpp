#include "messaging/MSBI/CMsgSewStitchSnapShot.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewStitchSnapShot::CMsgSewStitchSnapShot(const CSewCombinationStitches& combination, bool complete)
    : m_combination(new CSewCombinationStitches), m_complete(complete)
{
    // A copy, not shared patterns: the sender stretches its combination on its own thread while
    // the UI draws this one on the UI thread.
    combination.cloneTo(*m_combination);
}

void CMsgSewStitchSnapShot::accept(IMsgHandler& handler) const
{
    handler.onMsgSewStitchSnapShot(*this);
}

} // namespace MSBI
