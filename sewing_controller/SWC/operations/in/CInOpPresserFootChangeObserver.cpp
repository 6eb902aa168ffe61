/*
 * Uses the parameter only as a trigger: one that carries a value notifies the controller, one
 * without is ignored.
 */
#include "sewing_controller/SWC/operations/in/CInOpPresserFootChangeObserver.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpPresserFootChangeObserver::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (swcparam::hasValue(aParameter)) {
        controller().notifyPresserFootChanged();
    }
}

} // namespace SWC
