#pragma once
// One calibration point of a step table: a stepper step and the position in millimetres it
// reaches. Read from a file into its table; owned by the table. Thread: the table's.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PDU {

class CStepTableRow : public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "CStepTableRow";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    double getPositionMm() const { return m_positionMm; }
    std::int32_t getStep() const { return m_step; }

private:
    std::uint16_t m_objectId = 1;
    double m_positionMm = 0.0;
    std::int32_t m_step = 0;
};

} // namespace PDU
