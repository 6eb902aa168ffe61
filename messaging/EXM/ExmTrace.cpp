#include "messaging/EXM/ExmTrace.h"

namespace EXM {

TCSI::CTraceObservable& exmTrace()
{
    static TCSI::CTraceObservable observable("EXM");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_madeAtStart = exmTrace();
} // namespace

} // namespace EXM
