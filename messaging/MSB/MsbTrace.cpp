#include "messaging/MSB/MsbTrace.h"

namespace MSB {

TCSI::CTraceObservable& msbTrace()
{
    static TCSI::CTraceObservable observable("MSB");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_madeAtStart = msbTrace();
} // namespace

} // namespace MSB
