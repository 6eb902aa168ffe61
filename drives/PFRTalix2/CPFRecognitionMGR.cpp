#include "drives/PFRTalix2/CPFRecognitionMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace PFRTalix2 {

TCSI::CTraceObservable g_trace("PFRTalix2");

CPFRecognitionMGR::CPFRecognitionMGR() : CBasicSubSystemMGR({"PFRTalix2", 11}, g_trace) {}

void CPFRecognitionMGR::setInstance(CPFRecognitionMGR* manager)
{
    SYMI::CManagerSingleton<CPFRecognitionMGR>::setInstance(manager);
}

CPFRecognitionMGR* CPFRecognitionMGR::getInstance()
{
    return SYMI::CManagerSingleton<CPFRecognitionMGR>::getInstance();
}

} // namespace PFRTalix2
