#include "ui/UICTalix0/CUIActionContextHelp.h"

#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICTalix0/UICTalix0Trace.h"

namespace UICTalix0 {

void CUIActionContextHelp::execute(float)
{
    trace(TCSI::kTraceInfo, "Context help asked for");
}

} // namespace UICTalix0
