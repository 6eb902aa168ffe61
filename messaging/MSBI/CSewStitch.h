#pragma once
// One stitch of a segment as a step from the previous stitch, with its balance values and the
// skip and in-range marks. Owned by its segment (CSewSegmentStitches); blocks come from a
// paged pool of the class's own size.
#include <cstddef>
#include <cstdint>

namespace MSBI {

class CSewStitch {
public:
    CSewStitch(std::int32_t relX, std::int32_t relY, std::int16_t balanceX, std::int16_t balanceY, bool skip,
               bool inRangeX);

    // Any size but the class's own is a programming error (assertion).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    std::int32_t getRelX() const { return m_relX; }
    std::int32_t getRelY() const { return m_relY; }
    std::int16_t getBalanceX() const { return m_balanceX; }
    std::int16_t getBalanceY() const { return m_balanceY; }
    bool isSkip() const { return m_skip; }
    bool isInRangeX() const { return m_inRangeX; }

    // rel Y times the factor, truncated towards zero and held to the range of a long.
    void scaleY(double factor);

private:
    bool m_skip;
    bool m_inRangeX;
    std::int16_t m_balanceX;
    std::int32_t m_relX;
    std::int16_t m_balanceY;
    std::int32_t m_relY;
};

} // namespace MSBI
