#pragma once
// Posting on the numeric message bus for the simulation actions.
// Thread: any.

namespace MSBI {
class IMsg;
}

namespace UICSim {

// Hands the new message to the bus, which delivers it to every handler; without a bus the
// message is dropped (freed) and false answered.
bool postOnBus(const MSBI::IMsg* message);

} // namespace UICSim
