#include "messaging/MSBI/MsbiTrace.h"

namespace MSBI {

TCSI::CTraceObservable& msbiTrace()
{
    static TCSI::CTraceObservable observable("MSBI");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_madeAtStart = msbiTrace();
} // namespace

} // namespace MSBI
