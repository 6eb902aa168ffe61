#pragma once
// The presser-foot pressure range and the nominal pressure (mN) that the percentage of parameter
// 160 selects within it. Thread: the presser-foot pressure manager's. Owned by the control unit.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PFPKX1 {

class CPressureChanged : public SERI::IComplexType {
public:
    const char* getName() const override { return "PFP_CPressureChanged"; }
    // "PressureMin", "PressureMax".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // current = (max - min) × percent ÷ 100 + min, in 32-bit integers truncating towards zero.
    void setPercent(std::int32_t percent);
    // The nominal pressure (mN).
    std::int32_t getCurrent() const { return m_current; }

private:
    std::uint16_t m_objectId = 1;
    std::int32_t m_pressureMax = 22000;
    std::int32_t m_pressureMin = 5000;
    std::int32_t m_current = 5000;
};

} // namespace PFPKX1
