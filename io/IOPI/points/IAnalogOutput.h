#pragma once
// An analog output: sets its value within its range.
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IAnalogOutput : public virtual INumericIOPoint {
public:
    // The point as an analog output; null when it is of another kind.
    static IAnalogOutput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IAnalogOutput*>(point); }

    virtual void setValue(std::uint32_t value) = 0;
};

} // namespace IOPI
