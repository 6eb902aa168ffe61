#pragma once
// The three families of presser-foot pressure strategies: how the pressure is controlled, how it
// is set, and how the fabric thickness is taken. Each family has the strategies "Constant",
// "Regulation" and "Floating", registered by name at start-up. The families are declared
// together: they only differ by their role so far.
#include "drives/PCSI/CStrategyRegistry.h"

namespace PCSI {

class IPressureControllerStrat {
public:
    virtual ~IPressureControllerStrat() = default;
};

class IPressureSettingStrat {
public:
    virtual ~IPressureSettingStrat() = default;
};

class IFabricThicknessStrat {
public:
    virtual ~IFabricThicknessStrat() = default;
};

using CPressureControllerStrats = CStrategyRegistry<IPressureControllerStrat>;
using CPressureSettingStrats = CStrategyRegistry<IPressureSettingStrat>;
using CFabricThicknessStrats = CStrategyRegistry<IFabricThicknessStrat>;

} // namespace PCSI
