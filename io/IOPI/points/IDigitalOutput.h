#pragma once
// A digital output: sets its level.
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IDigitalOutput : public virtual INumericIOPoint {
public:
    // The point as a digital output; null when it is of another kind.
    static IDigitalOutput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IDigitalOutput*>(point); }

    virtual void setValue(std::uint32_t value) = 0;
};

} // namespace IOPI
