#pragma once
// Told when a confirmed life-cycle step is done or has failed. Implemented by the system manager
// and by the subsystem runners; called on the thread that confirms.
namespace SYMI {

class IManagerCB {
public:
    virtual ~IManagerCB() = default;
    virtual void onStepDone() = 0;
    virtual void onStepFailed() = 0;
};

} // namespace SYMI
