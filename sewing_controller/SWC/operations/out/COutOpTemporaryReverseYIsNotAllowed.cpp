/*
 * Drives the virtual function of kSewTemporaryReverseY from two processor parameters: the inverted
 * state output on entering scope or changing value, and the permanent-reverse control link on
 * leaving scope. Each override switches the key first and then lets COutOperation publish.
 */
#include "sewing_controller/SWC/operations/out/COutOpTemporaryReverseYIsNotAllowed.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void COutOpTemporaryReverseYIsNotAllowed::switchReverseKey(std::int32_t aId)
{
    const PARI::ParameterConstPtr notAllowed = readStateOutput(aId);
    // The flag is a prohibition, hence the negation: true switches the key off, false switches it
    // on. Without a value the key keeps its state.
    if (swcparam::hasValue(notAllowed)) {
        controller().activateVirtualFunction(static_cast<std::int16_t>(outid::kSewTemporaryReverseY),
                                             !swcparam::valueOf(notAllowed)->getBool());
    }
}

void COutOpTemporaryReverseYIsNotAllowed::onSOChangeValue(std::int32_t aId)
{
    switchReverseKey(aId);
    COutOperation::onSOChangeValue(aId);
}

void COutOpTemporaryReverseYIsNotAllowed::onSOEnterScope(std::int32_t aId)
{
    switchReverseKey(aId);
    COutOperation::onSOEnterScope(aId);
}

void COutOpTemporaryReverseYIsNotAllowed::onSOExitScope(std::int32_t aId)
{
    // The prohibition has ended, so the control link decides: true turns the key on, false turns
    // it off, and no value leaves it alone.
    const PARI::ParameterConstPtr permanent = readControlLink(outid::kSewPermanentReverseY);
    if (swcparam::hasValue(permanent)) {
        controller().activateVirtualFunction(static_cast<std::int16_t>(outid::kSewTemporaryReverseY),
                                             swcparam::valueOf(permanent)->getBool());
    }
    COutOperation::onSOExitScope(aId);
}

} // namespace SWC
