#include "drives/USSI/UssiTrace.h"

#include "messaging/TCSI/CObservableBool.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace USSI {

namespace {
// Made at the start like every package's observable, so that the command line's trace options
// know it before the first message.
TCSI::CTraceObservable g_ussiTrace("USSI");
} // namespace

TCSI::CTraceObservable& getUssiTrace()
{
    return g_ussiTrace;
}

void publishUssMonitorValue(std::unique_ptr<TCSI::CObservableBool>& value, const char* name, bool state)
{
    if (value == nullptr) {
        value = std::make_unique<TCSI::CObservableBool>(name, getUssiTrace(), state);
        return;
    }
    value->setValue(state);
}

} // namespace USSI
