#include "messaging/MSBI/MsbiTrace.h"

namespace MSBI {

TCSI::CTraceObservable& msbiTrace()
{
    static TCSI::CTraceObservable observable("MSBI");
    return observable;
}

} // namespace MSBI
