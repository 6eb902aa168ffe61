#pragma once
// A hardware timer. No point of this kind exists on this platform (legacy getter only).
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IInterruptCB;

class IHardwareTimer : public INumericIOPoint {
public:
    // The point as a hardware timer; null when it is of another kind.
    static IHardwareTimer* fromIOPoint(IIOPoint* point) { return dynamic_cast<IHardwareTimer*>(point); }

    virtual bool setPeriod(std::uint32_t periodUs) = 0;
    virtual bool setInterruptCB(IInterruptCB* callback) = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool getCount(std::uint32_t& count) = 0;
};

} // namespace IOPI
