#include "machine/MAC/CMachineControllerMGR.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MAC {

TCSI::CTraceObservable g_trace("MAC");

CMachineControllerMGR::CMachineControllerMGR() : CBasicSubSystemMGR({"MAC", 25}, g_trace) {}

// FIXME: the machine controller's mode controller takes over the mode master: it registers its
// own change callback and chooses the start-up mode; until it exists the manager stands in and
// always starts in Sewing.
void CMachineControllerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    SYM::CSystemMGR::instance()->registerModeMaster(this);
}

void CMachineControllerMGR::onSystemInitialized()
{
    MSGI::IMsgChannel::releaseHeldMessages();
}

void CMachineControllerMGR::onRunModeChangeRejected()
{
    TCSI_ASSERT(false && "the machine controller asks for one run mode only");
}

void CMachineControllerMGR::onSystemReady()
{
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(SYMI::eSewing, SYMI::eDefault, this);
}

} // namespace MAC
