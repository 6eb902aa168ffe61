/*
 * Writes the sent record of a mode message with its two codes turned into mode text, which gives
 * the mode messages one common format.
 */
#include "machine/MACI/MaciTrace.h"

#include "framework/SYMI/RunModes.h"
#include "messaging/MSGI/CMsgTracer.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace MACI {

void traceModeSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, std::int32_t runMode,
                   std::int32_t subMode)
{
    MSGI::CMsgTracer::writeSentRecord(observable, message, TCSI::kCategoryOut,
                                      SYMI::getRunModeString(runMode, subMode));
}

} // namespace MACI
