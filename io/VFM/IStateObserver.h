#pragma once
// A component that follows a state that keys switch on and off: one virtual function enters it,
// another leaves it, and only real changes are told.
// Thread: called on the thread of the key code handler it observes through. Owned by the component.
namespace VFM {

class IStateObserver {
public:
    virtual ~IStateObserver() = default;

    virtual void onStateEntered(int functionCode) = 0;
    virtual void onStateExited(int functionCode) = 0;

protected:
    IStateObserver() = default;
    IStateObserver(const IStateObserver&) = default;
    IStateObserver& operator=(const IStateObserver&) = default;
};

} // namespace VFM
