#pragma once
// The last link of the pressure-control chain: compares the pressure set-point with the pressure
// the spring exerts on the fabric and corrects the position set-point of the presser-foot stepper.
// Thread: the presser-foot pressure manager's.
#include "drives/PCSI/IPCSPressureSetting.h"

#include <cstdint>

namespace PCSI {

class IPCSPressureController : public IPCS {
public:
    class CInput : public IPCSFabricThickness::COutput {
    public:
        CInput() = default;
        CInput(const IPCSPressureSetting::COutput& setting, const IPCSFabricThickness::COutput& thickness)
            : IPCSFabricThickness::COutput(thickness), m_requiredPressure(setting.getPressure())
        {
        }

        // The pressure set-point of the pressure setting (mN).
        std::int32_t getRequiredPressure() const { return m_requiredPressure; }

    private:
        std::int32_t m_requiredPressure = 0;
    };

    class COutput {
    public:
        COutput() = default;
        explicit COutput(float position) : m_position(position) {}

        // The corrected position set-point of the presser-foot stepper (mm).
        float getPosition() const { return m_position; }
        void setPosition(float position) { m_position = position; }

    private:
        float m_position = 0;
    };

    // Always true.
    virtual bool calculate(const CInput& input, COutput& output) = 0;
};

} // namespace PCSI
