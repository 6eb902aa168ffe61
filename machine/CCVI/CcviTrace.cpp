/*
 * Writes the Error line for a dropped item message to the channel's observable, and returns before
 * passing on any text when that trace level is off.
 */
#include "machine/CCVI/CcviTrace.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace CCVI {

void traceUnknownItem(MSGI::IMsgChannel& channel, const std::string& itemName)
{
    TCSI::CTraceObservable& observable = channel.getObservable();
    if (!observable.isEnabled(TCSI::kTraceError)) {
        return;
    }
    observable.line(TCSI::kTraceError, channel.getName(), ": the condition item \"", itemName,
                    "\" is unknown; the message is dropped");
}

} // namespace CCVI
