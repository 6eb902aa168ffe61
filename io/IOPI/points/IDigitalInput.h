#pragma once
// A digital input: its level (0 or not 0), and a callback for each change of it.
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IInterruptCB;

class IDigitalInput : public virtual INumericIOPoint {
public:
    // The point as a digital input; null when it is of another kind.
    static IDigitalInput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IDigitalInput*>(point); }

    // The current level; false when it cannot be read.
    virtual bool read(std::int32_t& value) = 0;
    // The callback's onInterrupt is called whenever the value changes.
    virtual bool setInterruptCB(IInterruptCB* callback) = 0;
    // Has no use: calling it is a fatal error.
    virtual void reserved();
};

} // namespace IOPI
