#pragma once
// Carries out the motion of a stepper command: plans it (prepare) and starts it (execute), and
// reports each step through the executor callback. The commands of one axis share the axis
// handler's executor. Thread: the axis handler's (the runner's); the callbacks may come from the
// thread that reports the end of the motion.
#include "framework/MMU/CRcPtr.h"

namespace IOPI {
class IStepperRampStrategy;
}

namespace UHD {

class IStepperCmd;

class IStepperCmdExecutor {
public:
    // What an executor reports about one command. The command implements it.
    class IStepperCmdExecutorCB {
    public:
        virtual ~IStepperCmdExecutorCB() = default;
        // The motion has ended.
        virtual void onExecuted() = 0;
        // The motion could not be planned or run.
        virtual void onExecutionFailed() {}
        // The motion is planned and may be started.
        virtual void onPrepared() = 0;

    protected:
        IStepperCmdExecutorCB() = default;
        IStepperCmdExecutorCB(const IStepperCmdExecutorCB&) = default;
        IStepperCmdExecutorCB& operator=(const IStepperCmdExecutorCB&) = default;
    };

    virtual ~IStepperCmdExecutor() = default;

    // Starts the prepared motion of the command; the callback hears its end.
    virtual void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) = 0;
    // Plans the motion of the command, then reports onPrepared (or onExecutionFailed).
    virtual void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) = 0;
    // Only executors that drive a stepper take a strategy; the others stop the program.
    virtual void setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy);

protected:
    IStepperCmdExecutor() = default;
    IStepperCmdExecutor(const IStepperCmdExecutor&) = default;
    IStepperCmdExecutor& operator=(const IStepperCmdExecutor&) = default;

    // The callback of the command in progress; null while none is.
    IStepperCmdExecutorCB* m_executorCB = nullptr;
};

} // namespace UHD
