#include "messaging/MSBI/CSewStitch.h"

#include "framework/MMU/CPagedPool.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cmath>
#include <limits>

namespace MSBI {

namespace {

MMU::CPagedPool& stitchPool()
{
    static MMU::CPagedPool instance(sizeof(CSewStitch));
    return instance;
}

// Stretch factors come from the stitch length a user sets: a product beyond the range of a long
// (or not a number) has no defined conversion, so it is held to the range.
std::int32_t truncateToLong(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    value = std::trunc(value);
    if (value <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// Constructed on first use, before any stitch exists, and destroyed at exit.
[[maybe_unused]] const MMU::CPagedPool& g_stitchPoolAtStart = stitchPool();

} // namespace

CSewStitch::CSewStitch(std::int32_t relX, std::int32_t relY, std::int16_t balanceX, std::int16_t balanceY, bool skip,
                       bool inRangeX)
    : m_skip(skip), m_inRangeX(inRangeX), m_balanceX(balanceX), m_relX(relX), m_balanceY(balanceY), m_relY(relY)
{
}

void* CSewStitch::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CSewStitch), 228);
    return stitchPool().allocate();
}

void CSewStitch::operator delete(void* block)
{
    stitchPool().deallocate(block);
}

void CSewStitch::scaleY(double factor)
{
    m_relY = truncateToLong(static_cast<double>(m_relY) * factor);
}

} // namespace MSBI
