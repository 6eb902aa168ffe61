#pragma once
// The sensor test of the stitch-regulator foot, so far its configuration part "ZRLSensorTest" of
// the stitch-regulator configuration (class "ASL_CTestZrlSensor"): the pause between two XY
// readings and the sensor's mounting angle. The test's statechart grows here.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace ASL {

class CTestZrlSensor : public SERI::IComplexType {
public:
    CTestZrlSensor() = default;

    const char* getName() const override { return "ASL_CTestZrlSensor"; }
    // "ZRL_GETXYDATA_TIME", "ZRL_ANGLE", both mandatory.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Milliseconds between the end of one reading and the next request.
    std::uint32_t getXyDataTime() const { return m_xyDataTime; }
    // Degrees.
    double getAngle() const { return m_angle; }

private:
    std::uint32_t m_xyDataTime = 0;
    double m_angle = 0.0;
    std::uint16_t m_objectId = 0;
};

} // namespace ASL
