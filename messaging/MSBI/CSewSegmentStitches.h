#pragma once
// One segment of a pattern in a stitch snapshot: its stitches as steps, and how many times they
// are sewn in a row. Counted (MMU::CRcPtr); owns its stitches. Filled by one thread, then only
// read or stretched by the thread that holds it; the count is the only thing guarded.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"
#include "messaging/MSBI/CSewStitch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MSBI {

class CSewSegmentStitches : public MMU::CRefCounted {
public:
    // A position in the stitch list, for getFirstStitch and getNextStitch.
    using StitchIterator = std::size_t;

    CSewSegmentStitches(std::uint16_t segmentIndex, std::uint16_t repeatCount, const std::string& name);

    // Any size but the class's own is a programming error (assertion).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    void addStitch(std::int32_t relX, std::int32_t relY, std::int16_t balanceX, std::int16_t balanceY, bool skip,
                   bool inRangeX);
    void getFirstStitch(StitchIterator& iterator) const { iterator = 0; }
    // The stitch at the iterator, which moves on; null at the end.
    const CSewStitch* getNextStitch(StitchIterator& iterator) const;

    std::uint16_t getSegmentIndex() const { return m_segmentIndex; }
    std::uint16_t getRepeatCount() const { return m_repeatCount; }
    std::uint16_t getStitchCount() const { return m_stitchCount; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::int32_t getTag() const { return m_tag; }
    void setTag(std::int32_t tag) { m_tag = tag; }

    // The sums of rel X and rel Y over the stitches, each stitch once.
    void getTotalOffset(std::int32_t& x, std::int32_t& y) const;
    // Scales every stitch's rel Y (CSewStitch::scaleY).
    void scaleY(double factor);

    // A new segment with copies of this one's values and stitches.
    MMU::CRcPtr<CSewSegmentStitches> clone() const;

protected:
    ~CSewSegmentStitches() override;

private:
    std::int32_t m_tag = -1;
    std::uint16_t m_segmentIndex;
    std::uint16_t m_repeatCount;
    std::uint16_t m_stitchCount = 0;
    std::string m_name;
    std::vector<std::unique_ptr<CSewStitch>> m_stitches;
};

} // namespace MSBI
