#pragma once
// The position of the main shaft, 0 up to the range and wrapping: read at any time, and marked
// positions whose passing calls the one interrupt callback.
#include "io/IOPI/IIOPoint.h"

#include <cstdint>

namespace IOPI {

class IInterruptCB;

class IMachinePosition : public virtual IIOPoint {
public:
    // The point as the machine position; null when it is of another kind.
    static IMachinePosition* fromIOPoint(IIOPoint* point) { return dynamic_cast<IMachinePosition*>(point); }

    virtual bool getPosition(std::int32_t& position) = 0;
    virtual bool isPositionValid(bool& valid) = 0;
    // Marks a position: passing it calls the callback's onPositionReached. A position outside the
    // range is a fatal error.
    virtual void enablePositionInterrupt(std::int32_t position) = 0;
    // The one callback for marked positions.
    virtual bool setInterruptCB(IInterruptCB* callback) = 0;
    // No point gives it a meaning.
    virtual bool reservedQuery(std::int32_t) { return false; }
    // Calls the callback's onPositionReached at once with the current position and forward.
    virtual void queryPosition(IInterruptCB* callback) = 0;
    // No meaning; implementations do nothing.
    virtual void reservedNotice(std::int32_t value) = 0;
    // Unmarks a position; a position outside the range is a fatal error.
    virtual void disablePositionInterrupt(std::int32_t position) = 0;
};

} // namespace IOPI
