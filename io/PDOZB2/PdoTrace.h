#pragma once
// The package's trace observable "PDOZB2" (FatalError by default). Package-internal.
namespace TCSI {
class CTraceObservable;
}

namespace PDOZB2 {

extern TCSI::CTraceObservable g_trace;

} // namespace PDOZB2
