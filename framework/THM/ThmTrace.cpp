#include "framework/THM/ThmTrace.h"

namespace THM {

TCSI::CTraceObservable& thmTrace()
{
    static TCSI::CTraceObservable observable("THM");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_madeAtStart = thmTrace();
} // namespace

} // namespace THM
