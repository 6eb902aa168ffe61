/*
 * Holds the one definition of the trace object that the header declares extern.
 */
#include "ui/UICEby/UICEbyTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICEby {

TCSI::CTraceObservable g_trace("UICEby");

} // namespace UICEby
