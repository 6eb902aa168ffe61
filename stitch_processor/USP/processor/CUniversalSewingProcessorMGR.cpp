/*
 * Makes the callback holder and the facade as one pair, and defines the trace channels "USP" and
 * "USP_Time".
 */
#include "stitch_processor/USP/processor/CUniversalSewingProcessorMGR.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessor.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"

namespace USP {

TCSI::CTraceObservable g_trace("USP");
TCSI::CTraceObservable g_timeTrace("USP_Time");

// The class declares the holder before the facade, so the holder already exists when its raw
// pointer is passed to the facade.
CUniversalSewingProcessorMGR::CUniversalSewingProcessorMGR()
    : m_callbackHolder(std::make_unique<CUniversalSewingProcessorCB>()),
      m_facade(std::make_unique<CUniversalSewingProcessor>(m_callbackHolder.get()))
{
}

CUniversalSewingProcessorMGR::~CUniversalSewingProcessorMGR()
{
    m_facade.reset();
    m_callbackHolder.reset();
}

USPI::IUniversalSewingProcessor* CUniversalSewingProcessorMGR::getUniversalSewingProcessor()
{
    return m_facade.get();
}

} // namespace USP
