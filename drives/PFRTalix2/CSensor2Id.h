#pragma once
// One row of the presser-foot recognition's table: the optical code read from the foot and the
// presser-foot id it stands for. Thread: the recognition manager's. Owned by the detection.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PFRTalix2 {

class CSensor2Id : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CSensor2Id";

    CSensor2Id() = default;
    CSensor2Id(std::int32_t sensor, std::int32_t id) : m_sensor(sensor), m_id(id) {}

    std::int32_t getSensor() const { return m_sensor; }
    std::int32_t getId() const { return m_id; }

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::int32_t m_sensor = 0;
    std::int32_t m_id = 0;
    std::uint16_t m_objectId = 1;
};

} // namespace PFRTalix2
