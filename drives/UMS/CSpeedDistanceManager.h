#pragma once
// The speed-distance table of the position controller's last approach ("MaxSpeed"): element i is
// the highest speed (rpm) at which the shaft still stops in its window with i encoder increments
// to go. Configured as "SpeedDistanceManager" of the position controller's configuration
// ("UMS_CSpeedDistanceManager"). Thread: the position controller's. Owned by it.
#include "drives/UMS/CPositionController.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <vector>

namespace UMS {

class CPositionController::CSpeedDistanceManager : public SERI::IComplexType {
public:
    CSpeedDistanceManager() = default;

    // The table's speed for the distance; 2147483647 beyond its end.
    std::uint32_t getMaxSpeed(std::uint32_t distance) const;
    std::size_t getSize() const { return m_maxSpeed.size(); }

    const char* getName() const override { return "UMS_CSpeedDistanceManager"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::vector<std::uint32_t> m_maxSpeed;
    std::uint16_t m_objectId = 1;
};

} // namespace UMS
