#pragma once
// The package's trace observable "PDOZB2" (FatalError by default). Package-internal.
namespace TCSI {
class CTraceObservable;
}

namespace PDOZB2 {

TCSI::CTraceObservable& pdoTrace();

} // namespace PDOZB2
