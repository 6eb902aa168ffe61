#pragma once
// Maps an input value to an output value by a table read from a file. With a resolution the input
// is quantised: the entry at list position (value - Min) / Resolution answers, the value first
// clamped to [Min, Max]. Without one, the entries are searched by their input value. Thread: the
// owning component's; not guarded. Owned by the component that loads it.
#include "parameters/PARI/CNullableValue.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <vector>

namespace SERI {
class IInputStreamer;
}

namespace PDU {

class CAdjustmentTableEntry;

class CAdjustmentTable : public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "CAdjustmentTable";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    CAdjustmentTable();
    ~CAdjustmentTable() override;
    CAdjustmentTable(const CAdjustmentTable&) = delete;
    CAdjustmentTable& operator=(const CAdjustmentTable&) = delete;

    const char* getName() const override { return kTypeName; }
    // "Resolution" (0 stands for none), "Min", "Max" and "Table", the entries created through the
    // global factory. Reading into a table that still holds entries is a programming error
    // (assertion).
    void serialize(SERI::ISerContext& context) override;
    // Reads the table, then checks what the file gave (see NOTE 1): a negative resolution is
    // dropped, a table too short for its range or without entries is reported.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    std::int32_t getMin() const { return m_min; }
    std::int32_t getMax() const { return m_max; }
    const PARI::CNullableValue<std::int32_t>& getResolution() const { return m_resolution; }
    std::int32_t getEntryCount() const { return static_cast<std::int32_t>(m_entries.size()); }

    // The list position that value quantises to: 0 for a value at or below Min; otherwise the
    // value is clamped to Max and, with a resolution, index = (value - Min) / Resolution (toward
    // zero). False, index untouched, when there is no resolution (or Max lies below Min).
    bool computeIndex(std::int32_t value, std::int32_t& index) const;
    // The output value for value: by computeIndex when it answers (an index beyond the last entry
    // takes the last entry), else the out value of the first entry, in list order, whose in value
    // is above value, or of the last entry. False, outValue untouched, when the table has no entries.
    bool lookup(std::int32_t value, std::int32_t& outValue) const;
    // Ascending by in value without a resolution, by "Index" with one; equal keys keep their order.
    void sortEntries();

private:
    // The number of entries the quantised range needs: (Max - Min) / Resolution + 1.
    std::int64_t requiredEntries() const;

    std::int32_t m_max = 0;
    std::int32_t m_min = 0;
    PARI::CNullableValue<std::int32_t> m_resolution;
    std::uint16_t m_objectId = 1;
    // Owned.
    std::vector<CAdjustmentTableEntry*> m_entries;
};

} // namespace PDU
