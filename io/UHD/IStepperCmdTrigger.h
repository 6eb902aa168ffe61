#pragma once
// Decides when an armed stepper command may start (for example once the main shaft is inside a
// position window). The commands of one axis share the axis handler's trigger; the stepper
// command runner arms it for the current command and releases it when the command ends.
// Thread: the axis handler's (the runner's).

namespace UHD {

class IStepperCmd;

class IStepperCmdTrigger {
public:
    // What an armed trigger calls when the command may start. The command implements it.
    class IStepperCmdTriggerCB {
    public:
        virtual ~IStepperCmdTriggerCB() = default;
        virtual void onTriggered() = 0;

    protected:
        IStepperCmdTriggerCB() = default;
        IStepperCmdTriggerCB(const IStepperCmdTriggerCB&) = default;
        IStepperCmdTriggerCB& operator=(const IStepperCmdTriggerCB&) = default;
    };

    virtual ~IStepperCmdTrigger() = default;

    // Forgets the armed command without triggering it.
    virtual void disarm() = 0;
    // The command that used the trigger has ended (done, failed or aborted).
    virtual void release(IStepperCmd* command) = 0;
    // The time in microseconds that the command's motion may take.
    virtual int getWindowTimeUs() = 0;
    virtual bool canTriggerNow() = 0;
    // Calls the callback's onTriggered once the command may start, at once when it may now.
    virtual void arm(IStepperCmd* command, IStepperCmdTriggerCB* callback) = 0;

protected:
    IStepperCmdTrigger() = default;
    IStepperCmdTrigger(const IStepperCmdTrigger&) = default;
    IStepperCmdTrigger& operator=(const IStepperCmdTrigger&) = default;

    // The callback of the armed command; null while none waits.
    IStepperCmdTriggerCB* m_armedCB = nullptr;
};

} // namespace UHD
