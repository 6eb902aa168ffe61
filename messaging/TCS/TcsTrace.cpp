#include "messaging/TCS/TcsTrace.h"

namespace TCS {

TCSI::CTraceObservable& tcsTrace()
{
    static TCSI::CTraceObservable observable("TCS");
    return observable;
}

} // namespace TCS
