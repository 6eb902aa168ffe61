#include "host_link/ADX/CCmdGetMachineMode.h"

#include "host_link/ADX/CMachineMode.h"
#include "host_link/ADX/CService.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ADX {

CCmdGetMachineMode::CCmdGetMachineMode(BTI::ITypedReader& reader, std::uint32_t bodyLength)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        skipUnknownTag(reader, "Unknown tag in GetMachineMode message: ", tag, valueLength);
    }
}

bool CCmdGetMachineMode::execute()
{
    CService* service = getService();
    TCSI_ASSERT(service != nullptr);
    const std::int32_t runMode = service->refreshRunMode();
    const std::int32_t subMode = service->refreshSubMode();
    const CMachineMode mode(runMode, subMode, service->isRunningAllowed(), false);
    mode.writeTo(reply());
    done(0);
    return true;
}

} // namespace ADX
