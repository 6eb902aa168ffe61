#include "machine/EBYI/EbyiTrace.h"

namespace EBYI {

TCSI::CTraceObservable& ebyiTrace()
{
    static TCSI::CTraceObservable observable("EBYI");
    return observable;
}

namespace {
// Made during the static initialisation as well (see CTraceObservable.h); an earlier caller
// finds it made already.
[[maybe_unused]] TCSI::CTraceObservable& g_ebyiMadeAtStart = ebyiTrace();
} // namespace

} // namespace EBYI
