#pragma once
// The power-down observer as its users see it: callbacks register and unregister from any thread;
// both only queue the request for the observer's thread.
namespace PDOI {

class IPowerDownCB;

class IPowerDownObserver {
public:
    virtual ~IPowerDownObserver() = default;

    virtual void registerPowerDown(IPowerDownCB* callback) = 0;
    // A callback that is not registered changes nothing.
    virtual void unregisterPowerDown(IPowerDownCB* callback) = 0;

protected:
    IPowerDownObserver() = default;
    IPowerDownObserver(const IPowerDownObserver&) = default;
    IPowerDownObserver& operator=(const IPowerDownObserver&) = default;
};

} // namespace PDOI
