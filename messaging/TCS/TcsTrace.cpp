#include "messaging/TCS/TcsTrace.h"

namespace TCS {

TCSI::CTraceObservable& tcsTrace()
{
    static TCSI::CTraceObservable observable("TCS");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_madeAtStart = tcsTrace();
} // namespace

} // namespace TCS
