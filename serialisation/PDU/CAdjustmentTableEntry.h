#pragma once
// One entry of an adjustment table: an input value, its quantised index and the output value.
// Read from a file into its table; owned by the table. Thread: the table's.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PDU {

class CAdjustmentTableEntry : public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "CAdjustmentTableEntry";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    std::int32_t getInValue() const { return m_inValue; }
    std::int32_t getIndex() const { return m_index; }
    std::int32_t getOutValue() const { return m_outValue; }

private:
    std::int32_t m_inValue = 0;
    std::int32_t m_index = 0;
    std::int32_t m_outValue = 0;
    std::uint16_t m_objectId = 1;
};

} // namespace PDU
