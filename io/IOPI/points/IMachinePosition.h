#pragma once
// The position of the main shaft, 0 up to the range and wrapping: read at any time, and marked
// positions whose passing calls the one interrupt callback. A marked position p is the edge between
// p - 1 and p: forward it is reported on reaching p, backward on leaving it.
#include "io/IOPI/points/IIOPoint.h"

#include <cstdint>

class FwThread;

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
    // Sets the receiver of a loss of the reference mark (its onPositionReached); false when the
    // point cannot tell, as the emulated one cannot.
    virtual bool setSyncLostCB(IInterruptCB*) { return false; }
    // The synchronisation: calls the callback's onPositionReached at once with the current position
    // and forward.
    virtual void queryPosition(IInterruptCB* callback) = 0;
    // The thread that the callbacks are meant for; a point may call them on its own thread anyway.
    virtual void setInterruptThread(FwThread* thread) = 0;
    // Unmarks a position; a position outside the range is a fatal error.
    virtual void disablePositionInterrupt(std::int32_t position) = 0;
};

} // namespace IOPI
