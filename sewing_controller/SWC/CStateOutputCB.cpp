/*
 * Forwards each processor report, with its parameter id unchanged, to the operation registry. The
 * registry is fetched anew for each report, so one set or replaced later takes effect from the
 * next report on.
 */
#include "sewing_controller/SWC/CStateOutputCB.h"

#include "sewing_controller/SWC/CSwcOperations.h"

namespace SWC {

CStateOutputCB::CStateOutputCB() = default;

CStateOutputCB::~CStateOutputCB() = default;

void CStateOutputCB::onChangeRange(std::int32_t aParameterId)
{
    // Without a registry the report is dropped, not stored for later. The pointer is fetched once,
    // so the test and the call use the same one; the other handlers do likewise.
    if (CSwcOperations* operations = getOperations()) {
        operations->onSOChangeRange(aParameterId);
    }
}

void CStateOutputCB::onChangeScope(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onSOChangeScope(aParameterId);
    }
}

void CStateOutputCB::onChangeValue(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onSOChangeValue(aParameterId);
    }
}

void CStateOutputCB::onEnterScope(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onSOEnterScope(aParameterId);
    }
}

void CStateOutputCB::onExitScope(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onSOExitScope(aParameterId);
    }
}

} // namespace SWC
