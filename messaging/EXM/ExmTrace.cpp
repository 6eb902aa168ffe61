#include "messaging/EXM/ExmTrace.h"

namespace EXM {

TCSI::CTraceObservable& exmTrace()
{
    static TCSI::CTraceObservable observable("EXM");
    return observable;
}

} // namespace EXM
