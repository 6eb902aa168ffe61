#include "machine/ASL/CAutomaticStitchLengthMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/ASL/AslTrace.h"

namespace ASL {

CAutomaticStitchLengthMGR::CAutomaticStitchLengthMGR() : CBasicSubSystemMGR({"ASL", 9}, g_trace) {}

void CAutomaticStitchLengthMGR::setInstance(CAutomaticStitchLengthMGR* manager)
{
    SYMI::CManagerSingleton<CAutomaticStitchLengthMGR>::setInstance(manager);
}

CAutomaticStitchLengthMGR* CAutomaticStitchLengthMGR::getInstance()
{
    return SYMI::CManagerSingleton<CAutomaticStitchLengthMGR>::getInstance();
}

} // namespace ASL
