#include "drives/USSI/UssiTrace.h"

#include "messaging/TCSI/CObservableBool.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace USSI {

TCSI::CTraceObservable& getUssiTrace()
{
    static TCSI::CTraceObservable trace("USSI");
    return trace;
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
