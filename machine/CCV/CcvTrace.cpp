#include "machine/CCV/CcvTrace.h"

namespace CCV {

TCSI::CTraceObservable g_trace("CCV");

} // namespace CCV
