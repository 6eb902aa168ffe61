#pragma once
// Whoever wants to hear what the processor does: every command its sewing walk hands out, and
// the end of processing, reset, rewind and set-up. Called synchronously on the processor's
// thread (the sewing controller's); the processor never owns its observers.
#include "stitch_processor/USP/commands/CCommand.h"

namespace USP {

class IProcessorStatusObserver {
public:
    virtual ~IProcessorStatusObserver() = default;

    // The command just made by the sewing walk; null when it made none.
    virtual void onCommand(const RcCommandPtr& /*command*/) {}
    // *success: whether processing succeeded.
    virtual void onProcessed(bool* /*success*/) {}
    virtual void onReset() {}
    // *success: whether the walk reached the position asked for.
    virtual void onRewound(bool* /*success*/) {}
    // The processor was set up again from the machine defaults.
    virtual void onSetUp() {}

protected:
    IProcessorStatusObserver() = default;
    IProcessorStatusObserver(const IProcessorStatusObserver&) = default;
    IProcessorStatusObserver& operator=(const IProcessorStatusObserver&) = default;
};

} // namespace USP
