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
    observable.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)
        ->writeCString(channel.getName())
        .writeCString(": the condition item \"")
        .writeString(itemName)
        .writeCString("\" is unknown; the message is dropped");
}

} // namespace CCVI
