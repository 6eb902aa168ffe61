#include "drives/PCS/PressureStrategies.h"

#include "messaging/TCSI/CTraceObservable.h"

#include <memory>

namespace PCS {

TCSI::CTraceObservable g_trace("PCS");

void registerPressureStrategies()
{
    using namespace PCSI;
    CPressureControllerStrats::registerStrategy("Constant", std::make_unique<CPCSPressureControllerStratConstant>());
    CPressureControllerStrats::registerStrategy("Regulation",
                                                std::make_unique<CPCSPressureControllerStratRegulation>());
    CPressureControllerStrats::registerStrategy("Floating", std::make_unique<CPCSPressureControllerStratFloating>());

    CPressureSettingStrats::registerStrategy("Constant", std::make_unique<CPCSPressureSettingStratConstant>());
    CPressureSettingStrats::registerStrategy("Floating", std::make_unique<CPCSPressureSettingStratFloating>());
    CPressureSettingStrats::registerStrategy("Regulation", std::make_unique<CPCSPressureSettingStratRegulation>());

    CFabricThicknessStrats::registerStrategy("Constant", std::make_unique<CPCSFabricThicknessStratConstant>());
    CFabricThicknessStrats::registerStrategy("Regulation", std::make_unique<CPCSFabricThicknessStratRegulation>());
    CFabricThicknessStrats::registerStrategy("Floating", std::make_unique<CPCSFabricThicknessStratFloating>());
}

} // namespace PCS
