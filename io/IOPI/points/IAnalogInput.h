#pragma once
// An analog input: reads its value within its range.
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IAnalogInput : public virtual INumericIOPoint {
public:
    // The point as an analog input; null when it is of another kind.
    static IAnalogInput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IAnalogInput*>(point); }

    // The current value; false when it cannot be read. The script commands pass mode 1.
    virtual bool read(std::int32_t& value, int mode) = 0;
};

} // namespace IOPI
