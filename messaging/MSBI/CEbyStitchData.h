#pragma once
// The stitches of an embroidery design as relative steps: records of an X step, a Y step
// (signed bytes) and an attribute code. Counted (MMU::CRcPtr) so that bus messages can carry it;
// filled by one thread before it is sent and only read afterwards.
#include "framework/MMU/CRefCounted.h"

#include <cstdint>
#include <vector>

namespace MSBI {

class CEbyStitchData : public MMU::CRefCounted {
public:
    // Both reserve room for 5000 records.
    CEbyStitchData();
    // count records, every byte 0.
    explicit CEbyStitchData(std::int32_t count);

    std::int32_t getCount() const { return static_cast<std::int32_t>(m_records.size()); }

    // An index outside 0 to getCount() - 1 is a programming error (assertion).
    std::int8_t getXStep(std::int32_t index) const;
    std::int8_t getYStep(std::int32_t index) const;
    bool hasAttribute(std::int32_t index, std::uint8_t attribute) const;
    void setXStep(std::int32_t index, std::int8_t step);
    void setYStep(std::int32_t index, std::int8_t step);
    void setAttribute(std::int32_t index, std::uint8_t attribute);

protected:
    ~CEbyStitchData() override = default;

private:
    struct SRecord {
        std::int8_t xStep = 0;
        std::int8_t yStep = 0;
        std::uint8_t attribute = 0;
    };

    const SRecord& record(std::int32_t index) const;
    SRecord& record(std::int32_t index);

    std::vector<SRecord> m_records;
};

} // namespace MSBI
