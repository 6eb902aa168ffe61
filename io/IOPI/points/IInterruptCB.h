#pragma once
// The callback through which an input reports a change of its value, a stepper the end of a
// motion and a machine-position point a marked position passed. It is called on the thread that
// the point's implementation runs it on; work that belongs to another thread is posted there.
// Owned by the point's user, who keeps it alive while it is set.
#include <cstdint>

namespace IOPI {

class IInterruptCB {
public:
    virtual ~IInterruptCB() = default;

    // A marked position of a machine-position point was passed in the direction given.
    virtual void onPositionReached(std::int32_t /*position*/, bool /*forward*/) {}
    // An input changed, or a stepper motion ended.
    virtual void onInterrupt() = 0;
    // Whether a report that this callback took still waits for its handling on the thread it was
    // posted to. On the machine an interrupt is handled long before the shaft moves on; a point
    // whose shaft moves in steps of its own clock (the emulated one) holds its next step while
    // this is true. Called on the reporting thread.
    virtual bool isReportPending() const { return false; }

protected:
    IInterruptCB() = default;
    IInterruptCB(const IInterruptCB&) = default;
    IInterruptCB& operator=(const IInterruptCB&) = default;
};

} // namespace IOPI
