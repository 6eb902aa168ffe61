#include "drives/PFPKX1/CPresserFootPressureMGR.h"

#include "drives/PFPKX1/PfpTrace.h"

namespace PFPKX1 {

TCSI::CTraceObservable g_trace("PFPKX1");

void tracePfp(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeString(text);
    }
}

CPresserFootPressureMGR::CPresserFootPressureMGR() : CBasicSubSystemMGR({"PFP", 22}, g_trace) {}

} // namespace PFPKX1
