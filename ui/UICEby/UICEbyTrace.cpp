#include "ui/UICEby/UICEbyTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICEby {

TCSI::CTraceObservable g_trace("UICEby");

void trace(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        TCSI::trace(g_trace, level, TCSI::kCategoryDefault, text.c_str());
    }
}

} // namespace UICEby
