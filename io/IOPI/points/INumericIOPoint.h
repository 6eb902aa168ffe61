#pragma once
// An IO point with a value range: the base of the digital and analog points, the steppers and
// the serial devices.
#include "io/IOPI/points/IIOPoint.h"

#include <cstdint>

namespace IOPI {

class INumericIOPoint : public virtual IIOPoint {
public:
    virtual std::uint32_t getRangeMax() = 0;
    virtual std::uint32_t getRangeMin() = 0;
};

} // namespace IOPI
