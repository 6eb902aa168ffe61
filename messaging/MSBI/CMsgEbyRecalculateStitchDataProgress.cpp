/*
 * Pairs a progress value with its request number, both stored as given. The constructor takes the
 * progress first; two integers swapped by a caller would still compile.
 */
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataProgress.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEbyRecalculateStitchDataProgress::CMsgEbyRecalculateStitchDataProgress(std::int32_t progress,
                                                                           std::int32_t requestNumber)
    : m_requestNumber(requestNumber), m_progress(progress)
{
}

void CMsgEbyRecalculateStitchDataProgress::accept(IMsgHandler& handler) const
{
    handler.onMsgEbyRecalculateStitchDataProgress(*this);
}

} // namespace MSBI
