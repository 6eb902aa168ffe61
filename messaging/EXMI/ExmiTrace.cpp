#include "messaging/EXMI/ExmiTrace.h"

namespace EXMI {

TCSI::CTraceObservable& exmiTrace()
{
    static TCSI::CTraceObservable observable("EXMI");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_madeAtStart = exmiTrace();
} // namespace

} // namespace EXMI
