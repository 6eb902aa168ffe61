#include "sewing_controller/SWC/CControlInputCB.h"

#include "sewing_controller/SWC/CSwcOperations.h"

namespace SWC {

CControlInputCB::CControlInputCB() = default;

CControlInputCB::~CControlInputCB() = default;

void CControlInputCB::onChangeRange(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onCLChangeRange(aParameterId);
    }
}

void CControlInputCB::onChangeScope(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onCLChangeScope(aParameterId);
    }
}

void CControlInputCB::onChangeValue(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onCLChangeValue(aParameterId);
    }
}

void CControlInputCB::onEnterScope(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onCLEnterScope(aParameterId);
    }
}

void CControlInputCB::onExitScope(std::int32_t aParameterId)
{
    if (CSwcOperations* operations = getOperations()) {
        operations->onCLExitScope(aParameterId);
    }
}

} // namespace SWC
