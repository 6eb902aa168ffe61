#pragma once
// The trace channel of the embroidery UI, "UICEby".
#include "messaging/TCSI/CTraceObservable.h"

namespace UICEby {

extern TCSI::CTraceObservable g_trace;

} // namespace UICEby
