#pragma once
// An upper-shaft controller: turns the operator's and the sewing controller's start, stop and
// speed requests into move orders for the main-shaft drive, in the manner of one working mode.
// Created, handed out and deleted by IUpperShaftControlMGR; every call comes on its owner thread.
#include <cstdint>
#include <string>

namespace USCI {

class IUpperShaftControlCB;

class IUpperShaftControl {
public:
    // setMaxSpeed's value for "no limit of the caller's own": the mode's maximum holds.
    static constexpr std::uint32_t kNoSpeedLimit = 0x7FFFFFFFu;

    virtual ~IUpperShaftControl() = default;

    // Ends the reduced speed of startFading.
    virtual void stopFading() = 0;
    // Holds the drive's start refused, and releases it again.
    virtual void disableStart() = 0;
    virtual void enableStart() = 0;
    // The one client told of starts and the one told of stops; a new registration replaces the
    // earlier one without telling it, an unregistration of another client changes nothing.
    virtual void registerStartedCB(IUpperShaftControlCB* /*cb*/) {}
    virtual void registerStoppedCB(IUpperShaftControlCB* /*cb*/) {}
    virtual void unregisterStartedCB(IUpperShaftControlCB* /*cb*/) {}
    virtual void unregisterStoppedCB(IUpperShaftControlCB* /*cb*/) {}
    // Goes on after a soft stop.
    virtual void resume() = 0;
    // The caller's speed limit (rpm); kNoSpeedLimit when it has none.
    virtual void setMaxSpeed(std::uint32_t rpm) = 0;
    // The names of the condition sets checked while running and before a start.
    virtual void setRunCondition(const std::string& /*name*/) {}
    virtual void setStartCondition(const std::string& /*name*/) {}
    // Runs at the reduced fading speed until stopFading.
    virtual void startFading() = 0;
    // Stops the needle down, at the needle-stop position the operator chose, or up; softStop asks
    // for a stop that resume can continue.
    virtual void stopAtNeedleBottom(bool softStop) = 0;
    virtual void stopAtPreselectedPosition(bool softStop) = 0;
    virtual void stopAtNeedleTop(bool softStop) = 0;
};

} // namespace USCI
