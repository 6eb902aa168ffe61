#include "io/UHD/IStepperCmdExecutor.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UHD {

void IStepperCmdExecutor::setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy>)
{
    TCSI_ASSERT(false); // an executor that takes strategies overrides this
}

} // namespace UHD
