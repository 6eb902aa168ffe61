#pragma once
// The second link of the pressure-control chain: turns the nominal presser-foot pressure and the
// fabric thickness of one measurement into the pressure set-point (whole mN).
// Thread: the presser-foot pressure manager's.
#include "drives/PCSI/IPCSFabricThickness.h"

#include <cstdint>

namespace PCSI {

class IPCSPressureSetting : public IPCS {
public:
    class CInput : public IPCSFabricThickness::COutput {
    public:
        CInput() = default;
        CInput(std::int32_t nominal, const IPCSFabricThickness::COutput& thickness)
            : IPCSFabricThickness::COutput(thickness), m_nominal(nominal)
        {
        }

        // The nominal presser-foot pressure (mN).
        std::int32_t getNominal() const { return m_nominal; }

    private:
        std::int32_t m_nominal = 0;
    };

    class COutput {
    public:
        COutput() = default;
        explicit COutput(std::int32_t pressure) : m_pressure(pressure) {}

        // The pressure set-point (mN).
        std::int32_t getPressure() const { return m_pressure; }
        void setPressure(std::int32_t pressure) { m_pressure = pressure; }

    private:
        std::int32_t m_pressure = 0;
    };

    // Always true.
    virtual bool calculate(const CInput& input, COutput& output) = 0;
};

} // namespace PCSI
