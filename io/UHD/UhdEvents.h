#pragma once
// The events of the stepper command runner and the composite command. None carries data; each
// owner builds one object of each it needs and reuses it for every post (they are not deleted
// after dispatch, and one object may be queued more than once).
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UHD {

template <std::int32_t Id>
class evStepperCmd : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    evStepperCmd() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

// The current command is planned.
using evStepperCmdPrepared = evStepperCmd<27213>;
// The current command's trigger fired.
using evStepperCmdTriggered = evStepperCmd<27214>;
// The current command's motion has ended.
using evStepperCmdDone = evStepperCmd<27215>;
// Commands were queued: see whether the waiting current command takes them.
using evStepperCmdCheckPendingCmd = evStepperCmd<27216>;
// abortAll was called.
using evStepperCmdAbort = evStepperCmd<27217>;
// The current command failed.
using evStepperCmdFailed = evStepperCmd<27218>;

} // namespace UHD
