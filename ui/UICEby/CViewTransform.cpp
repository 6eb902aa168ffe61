#include "ui/UICEby/CViewTransform.h"

namespace UICEby {

void CViewTransform::designToScreen(std::int32_t xd, std::int32_t yd, std::int32_t& xs, std::int32_t& ys) const
{
    xs = (xd - designCenterX) * screenUnitsX / designUnitsX + screenCenterX;
    ys = (designCenterY - yd) * screenUnitsY / designUnitsY + screenCenterY;
}

} // namespace UICEby
