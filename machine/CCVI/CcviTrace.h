#pragma once
// Package-internal: the trace of the condition messages.
#include <string>

namespace MSGI {
class IMsgChannel;
}

namespace CCVI {

// The Error line for an item message, read from outside input, whose "ConditionItemName" names no
// condition item: the message is dropped. On the channel's observable; under its mutex.
void traceUnknownItem(MSGI::IMsgChannel& channel, const std::string& itemName);

} // namespace CCVI
