#pragma once
// The nine presser-foot pressure strategies, three per family. They have no behaviour yet; the
// classes of one family are declared together until they grow. Thread: any.
#include "drives/PCSI/IPressureStrategies.h"

namespace PCS {

class CPCSPressureControllerStratConstant : public PCSI::IPressureControllerStrat {};
class CPCSPressureControllerStratRegulation : public PCSI::IPressureControllerStrat {};
class CPCSPressureControllerStratFloating : public PCSI::IPressureControllerStrat {};

class CPCSPressureSettingStratConstant : public PCSI::IPressureSettingStrat {};
class CPCSPressureSettingStratFloating : public PCSI::IPressureSettingStrat {};
class CPCSPressureSettingStratRegulation : public PCSI::IPressureSettingStrat {};

class CPCSFabricThicknessStratConstant : public PCSI::IFabricThicknessStrat {};
class CPCSFabricThicknessStratRegulation : public PCSI::IFabricThicknessStrat {};
class CPCSFabricThicknessStratFloating : public PCSI::IFabricThicknessStrat {};

// Creates the nine strategies and registers each in its family under "Constant", "Regulation"
// or "Floating". Called once by the start-up; a second call is a fatal error.
void registerPressureStrategies();

} // namespace PCS
