/*
 * Updates the controller's tie-up strategy first and lets COutOperation publish afterwards.
 */
#include "sewing_controller/SWC/operations/out/COutOpTieUpStrategy.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void COutOpTieUpStrategy::handOver(std::int32_t aId)
{
    const PARI::ParameterConstPtr strategy = readStateOutput(aId);
    // A parameter without a value keeps the strategy handed over earlier; only leaving scope
    // clears it.
    if (swcparam::hasValue(strategy)) {
        controller().setTieUpStrategy(strategy);
    }
}

void COutOpTieUpStrategy::onSOChangeValue(std::int32_t aId)
{
    handOver(aId);
    COutOperation::onSOChangeValue(aId);
}

void COutOpTieUpStrategy::onSOEnterScope(std::int32_t aId)
{
    handOver(aId);
    COutOperation::onSOEnterScope(aId);
}

void COutOpTieUpStrategy::onSOExitScope(std::int32_t aId)
{
    // The empty pointer goes straight to the controller, because handOver would skip it.
    controller().setTieUpStrategy(PARI::ParameterConstPtr());
    COutOperation::onSOExitScope(aId);
}

} // namespace SWC
