#include "messaging/EXMI/ExmiTrace.h"

namespace EXMI {

TCSI::CTraceObservable& exmiTrace()
{
    static TCSI::CTraceObservable observable("EXMI");
    return observable;
}

} // namespace EXMI
