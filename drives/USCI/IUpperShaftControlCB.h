#pragma once
// A client of an upper-shaft controller told when the machine has started or stopped. Called on
// the controller's owner thread, inside the handler that saw the start or the stop.

namespace USCI {

class IUpperShaftControlCB {
public:
    virtual ~IUpperShaftControlCB() = default;

    // The machine has started.
    virtual void onStarted() = 0;
    // The machine has stopped; softStop is true when it stopped in a soft stop.
    virtual void onStopped(bool softStop) = 0;
};

} // namespace USCI
