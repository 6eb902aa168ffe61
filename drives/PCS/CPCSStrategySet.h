#pragma once
// The three strategies that carry one variant name ("Constant", "Floating", "Regulation"): fabric
// thickness, pressure setting and pressure controller, each empty until registered. Counted: held
// by the registry and by the control unit that selects it.
// Thread: the start-up registers, then the presser-foot pressure manager's.
#include "drives/PCSI/IPCSPressureController.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"

#include <string>

namespace PCS {

class CPCSStrategySet : public MMU::CRefCounted {
public:
    explicit CPCSStrategySet(std::string name) : m_name(std::move(name)) {}

    CPCSStrategySet(const CPCSStrategySet&) = delete;
    CPCSStrategySet& operator=(const CPCSStrategySet&) = delete;

    const std::string& getName() const { return m_name; }
    const MMU::CRcPtr<PCSI::IPCSFabricThickness>& getFabricThickness() const { return m_fabricThickness; }
    const MMU::CRcPtr<PCSI::IPCSPressureSetting>& getPressureSetting() const { return m_pressureSetting; }
    const MMU::CRcPtr<PCSI::IPCSPressureController>& getPressureController() const { return m_pressureController; }
    // All three strategies are there.
    bool isComplete() const
    {
        return !m_fabricThickness.isNull() && !m_pressureSetting.isNull() && !m_pressureController.isNull();
    }

    // Each replaces the strategy registered before, which goes with its last handle.
    void setFabricThickness(const MMU::CRcPtr<PCSI::IPCSFabricThickness>& strategy) { m_fabricThickness = strategy; }
    void setPressureSetting(const MMU::CRcPtr<PCSI::IPCSPressureSetting>& strategy) { m_pressureSetting = strategy; }
    void setPressureController(const MMU::CRcPtr<PCSI::IPCSPressureController>& strategy)
    {
        m_pressureController = strategy;
    }

private:
    ~CPCSStrategySet() override = default;

    MMU::CRcPtr<PCSI::IPCSFabricThickness> m_fabricThickness;
    std::string m_name;
    MMU::CRcPtr<PCSI::IPCSPressureController> m_pressureController;
    MMU::CRcPtr<PCSI::IPCSPressureSetting> m_pressureSetting;
};

} // namespace PCS
