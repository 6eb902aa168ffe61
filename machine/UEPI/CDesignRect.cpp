/*
 * Edge-by-edge arithmetic on rectangles whose y points upwards, so uniting takes the smaller
 * bottom and the larger top.
 */
#include "machine/UEPI/CDesignRect.h"

#include <algorithm>

namespace UEPI {

CDesignRect CDesignRect::unite(const CDesignRect& other)
{
    left = std::min(left, other.left);
    right = std::max(right, other.right);
    bottom = std::min(bottom, other.bottom);
    top = std::max(top, other.top);
    return *this;
}

bool CDesignRect::intersects(const CDesignRect& other) const
{
    // Strict comparisons keep shared edges: right 10 meets other.left 10 but misses 11.
    return !(right < other.left || other.top < bottom || top < other.bottom || other.right < left);
}

void CDesignRect::offset(std::int32_t dx, std::int32_t dy)
{
    left += dx;
    right += dx;
    bottom += dy;
    top += dy;
}

} // namespace UEPI
