#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"

#include "messaging/TCSI/assertionFailed.h"

namespace USP {

void CUniversalSewingProcessorCB::setItsIUniversalSewingProcessorUserCB(USPI::IUniversalSewingProcessorUserCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    m_userCallback = callback;
}

void CUniversalSewingProcessorCB::clearItsIUniversalSewingProcessorUserCB(USPI::IUniversalSewingProcessorUserCB*)
{
    m_userCallback = nullptr;
}

} // namespace USP
