#include "sewing_controller/SWC/CInOpHeadFrameButtonMode.h"

#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

void CInOpHeadFrameButtonMode::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    bool taken = true;
    controller().setHeadFrameButtonMode(swcparam::valueOf(aParameter)->getLong(), taken);
}

} // namespace SWC
