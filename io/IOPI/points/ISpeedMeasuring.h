#pragma once
// A speed measurement on the hardware: the shaft speed in rpm and the time of one revolution. The
// emulated machine has one, "diActualSpeed"; a component that asks for a name the registry does
// not hold gets null and skips the work.
#include "io/IOPI/points/IIOPoint.h"

#include <cstdint>

namespace IOPI {

class IInterruptCB;

class ISpeedMeasuring : public IIOPoint {
public:
    // The point as a speed measurement; null when it is of another kind.
    static ISpeedMeasuring* fromIOPoint(IIOPoint* point) { return dynamic_cast<ISpeedMeasuring*>(point); }

    virtual bool getSpeed(std::int32_t& speed) = 0;
    virtual bool getPeriod(std::int32_t& periodUs) = 0;
    virtual bool setInterruptCB(IInterruptCB* callback) = 0;
    virtual bool reset() = 0;
    virtual int getOverflowCount() { return 0; }
};

} // namespace IOPI
