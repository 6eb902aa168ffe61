#include "machine/ASL/CASL.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

CASL::CASL(FwThread* thread) : FwReactive(thread)
{
    TCSI_ASSERT(thread != nullptr);
}

void CASL::startZrlTest()
{
    postOrAssert(*this, new evASLStartZRLTest);
}

std::int32_t CASL::dispatchToRoot(std::int32_t)
{
    return kNotConsumed;
}

} // namespace ASL
