#pragma once
// One stepper command of an axis: a move, a calibration run, a command script, ... The axis
// handler builds it with the axis's trigger and executor (both borrowed) and hands it to its
// stepper command runner, which owns it from then on and drives it through prepare, arming of
// the trigger, execute and done; the command reports each step through its command callback.
// Thread: the axis handler's (the runner's); the trigger and executor callbacks may come from
// other threads and are only forwarded to the command callback, which posts.
#include "framework/MMU/CRcPtr.h"
#include "io/UHD/IStepperCmdExecutor.h"
#include "io/UHD/IStepperCmdTrigger.h"

namespace IOPI {
class IStepperRampStrategy;
}

namespace UHD {

class IStepperCmd : public IStepperCmdTrigger::IStepperCmdTriggerCB, public IStepperCmdExecutor::IStepperCmdExecutorCB {
public:
    // What a command reports to whoever runs it (the runner, or a composite command).
    class IStepperCmdCB {
    public:
        virtual ~IStepperCmdCB() = default;
        virtual void onCmdDone() = 0;
        virtual void onCmdFailed() {}
        virtual void onCmdPrepared() = 0;
        virtual void onCmdTriggered() = 0;

    protected:
        IStepperCmdCB() = default;
        IStepperCmdCB(const IStepperCmdCB&) = default;
        IStepperCmdCB& operator=(const IStepperCmdCB&) = default;
    };

    ~IStepperCmd() override = default;

    IStepperCmd(const IStepperCmd&) = delete;
    IStepperCmd& operator=(const IStepperCmd&) = delete;

    // IStepperCmdTriggerCB: forwards to the command callback's onCmdTriggered.
    void onTriggered() override;
    // Starts the prepared motion through the executor (none is a programming error).
    virtual void execute();
    // Tells the trigger, when there is one, that this command has ended.
    virtual void releaseTrigger();
    // Takes over the data of a newer command of the same kind, axis executor and trigger; true
    // when it did, and the newer command is then deleted by the caller.
    virtual bool merge(IStepperCmd* newer) = 0;
    // The position of the axis in steps once the command is done.
    virtual int getTargetPosition() = 0;
    // The time in microseconds that the command's motion needs.
    virtual int getMoveTimeUs() = 0;
    // The time in microseconds that the trigger leaves for the motion; 0 without a trigger.
    virtual int getWindowTimeUs();
    // The signed steps of the motion.
    virtual int getDistance() = 0;
    // The strategy of the motion; may be empty.
    virtual MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() = 0;
    // Plans the motion through the executor (none is a programming error).
    virtual void prepare();
    // Arms the trigger for this command (true; without a trigger the command counts as triggered
    // at once) or disarms it (false).
    virtual void armTrigger(bool arm);

    // IStepperCmdExecutorCB: forwarded to the command callback, when one is set.
    void onExecuted() override;
    void onExecutionFailed() override;
    void onPrepared() override;

    void setCmdCB(IStepperCmdCB* callback) { m_cmdCB = callback; }
    IStepperCmdCB* getCmdCB() const { return m_cmdCB; }
    void setTrigger(IStepperCmdTrigger* trigger) { m_trigger = trigger; }
    IStepperCmdTrigger* getTrigger() const { return m_trigger; }
    IStepperCmdExecutor* getExecutor() const { return m_executor; }
    // A command that is not mergeable takes no newer command into itself.
    void setMergeable(bool mergeable) { m_mergeable = mergeable; }
    bool isMergeable() const { return m_mergeable; }

protected:
    // Both borrowed from the axis handler; either may be null.
    IStepperCmd(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor);

    // The newer command as a Command when it may merge into this one: a command of that kind
    // for the same executor and the same trigger. Null otherwise.
    template <class Command>
    Command* mergeCandidate(IStepperCmd* newer) const
    {
        auto* candidate = dynamic_cast<Command*>(newer);
        if (candidate == nullptr || candidate->getExecutor() != m_executor || candidate->getTrigger() != m_trigger) {
            return nullptr;
        }
        return candidate;
    }

private:
    IStepperCmdTrigger* m_trigger;
    IStepperCmdExecutor* m_executor;
    IStepperCmdCB* m_cmdCB = nullptr;
    bool m_mergeable = true;
};

} // namespace UHD
