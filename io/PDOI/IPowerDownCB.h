#pragma once
// A component that wants to hear of a power down. The observer tells its callbacks in ascending
// order of their power-down priorities, each after the priority of its thread has been set to the
// callback's power-down priority; onPowerDown runs on the observer's thread, so a callback only
// posts the work to its own thread. Owned by the component, which unregisters it before it goes.
#include <cstdint>

class FwThread;

namespace PDOI {

class IPowerDownCB {
public:
    virtual ~IPowerDownCB() = default;

    // The place in the order of notification (lower first) and the thread priority given to the
    // callback's thread at a power down.
    virtual unsigned int getPowerDownPriority() { return 4; }
    // The framework thread of the callback's owner; null leaves every thread's priority alone.
    virtual FwThread* getPowerDownThread() = 0;
    virtual void onPowerDown() = 0;

protected:
    IPowerDownCB() = default;
    IPowerDownCB(const IPowerDownCB&) = default;
    IPowerDownCB& operator=(const IPowerDownCB&) = default;
};

} // namespace PDOI
