#include "sewing_controller/SWC/CInOpPresserFootChangeObserver.h"

#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

void CInOpPresserFootChangeObserver::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (swcparam::hasValue(aParameter)) {
        controller().notifyPresserFootChanged();
    }
}

} // namespace SWC
