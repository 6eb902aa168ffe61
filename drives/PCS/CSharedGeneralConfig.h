#pragma once
// The spring and encoder values that every strategy reads, one copy per strategy, filled from the
// strategy's own configuration ("SharedConfig"). The spring values prefer the parameters that
// the PC link and the calibration set; a spring rate of 0 or less from the parameter is ignored
// with a Warning, since the controller divides by it (see NOTE 1 in the .cpp).
// Thread: the presser-foot pressure manager's. Owned by its strategy.
#include "drives/PCS/CBasePCSConfig.h"

#include <cstdint>

namespace PCS {

class CSharedGeneralConfig : public CBasePCSConfig {
public:
    static constexpr const char* kClassName = "PCS_CSharedGeneralConfig";
    static constexpr std::uint16_t kSpringRateParameter = 331;        // KVD_PFP_SPRING_RATE
    static constexpr std::uint16_t kSpringMinPressureParameter = 332; // KVD_PFP_SPRING_MIN_PRESSURE

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

    // The period of the strategy's periodic trace in calculations; 0 or less: none.
    std::int32_t getTrace() const { return m_trace; }
    // Millimetres per step of the presser-foot position encoder.
    float getResolutionPosEncoder() const { return m_resolutionPosEncoder; }
    // The lift of the feed dog (mm).
    float getFeedDogHub() const { return m_feedDogHub; }
    // The spring's minimum pressure in N: parameter 332 (mN) when it has a value, else "SpringF0".
    float getSpringMinPressure() const;
    // The spring rate in N per mm: parameter 331 when it has a value above 0, else "SpringRate".
    float getSpringRate() const;

private:
    std::int32_t m_trace = 0;
    float m_resolutionPosEncoder = 0.16F;
    float m_feedDogHub = 1.05F;
    std::int32_t m_springF0 = 3000;
    float m_springRate = 0.635F;
};

} // namespace PCS
