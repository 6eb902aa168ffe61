/*
 * Forwards five kinds of parameter report to the operation registry. The handlers are
 * member-function pointers fixed at construction, so a derived observer only picks its set and
 * every report takes the same path through route.
 */
#include "sewing_controller/SWC/core/ASwcProcessorObserverCB.h"

#include "sewing_controller/SWC/operations/CSwcOperations.h"

namespace SWC {

void ASwcProcessorObserverCB::route(Route aRoute, std::int32_t aParameterId)
{
    // Without a registry the report is dropped, not queued for a later setOperations.
    if (myOperations != nullptr) {
        (myOperations->*aRoute)(aParameterId);
    }
}

void ASwcProcessorObserverCB::onChangeRange(std::int32_t aParameterId)
{
    route(myRoutes.changeRange, aParameterId);
}

void ASwcProcessorObserverCB::onChangeScope(std::int32_t aParameterId)
{
    route(myRoutes.changeScope, aParameterId);
}

void ASwcProcessorObserverCB::onChangeValue(std::int32_t aParameterId)
{
    route(myRoutes.changeValue, aParameterId);
}

void ASwcProcessorObserverCB::onEnterScope(std::int32_t aParameterId)
{
    route(myRoutes.enterScope, aParameterId);
}

void ASwcProcessorObserverCB::onExitScope(std::int32_t aParameterId)
{
    route(myRoutes.exitScope, aParameterId);
}

} // namespace SWC
