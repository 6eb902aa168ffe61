#pragma once
// Package-internal: what the condition script commands share. Their receivers are made on the
// session's thread at the first run (a receiver belongs to the thread that makes it) and are on
// their channels only while the command waits; the item commands fail on a name that names no item.
// Nothing outside machine/CCVI includes this header.
#include "commands/CMDI/core/ICmd.h"
#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgReceiver.h"
#include "messaging/TCSI/TraceLevels.h"

#include <string>

namespace CCVI::ccvicmd {

// Puts the receiver on its channel (on) or takes it off.
inline void listen(MSGI::IMsgReceiver& receiver, bool on)
{
    if (on) {
        receiver.getChannel()->addReceiver(&receiver);
    } else {
        receiver.getChannel()->removeReceiver(&receiver);
    }
}

// The item of the name; UNDEFINED after the trace "Invalid ConditionItemName!" (the caller fails).
inline EConditionItem lookUpItem(const CMDI::ICmd& command, const std::string& name)
{
    const EConditionItem item = getConditionItem(name);
    if (item == UNDEFINED) {
        command.trace("Invalid ConditionItemName!", TCSI::kTraceError);
    }
    return item;
}

} // namespace CCVI::ccvicmd
