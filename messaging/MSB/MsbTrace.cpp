#include "messaging/MSB/MsbTrace.h"

namespace MSB {

TCSI::CTraceObservable& msbTrace()
{
    static TCSI::CTraceObservable observable("MSB");
    return observable;
}

} // namespace MSB
