#pragma once
// The power-down observer as its users see it: callbacks register and unregister from any thread;
// a registration is queued for the observer's thread, an unregistration takes effect at once.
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
