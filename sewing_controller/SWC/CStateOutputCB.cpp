#include "sewing_controller/SWC/CStateOutputCB.h"

namespace SWC {

CStateOutputCB::CStateOutputCB() = default;

CStateOutputCB::~CStateOutputCB() = default;

} // namespace SWC
