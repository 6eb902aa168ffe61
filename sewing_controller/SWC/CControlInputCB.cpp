#include "sewing_controller/SWC/CControlInputCB.h"

namespace SWC {

CControlInputCB::CControlInputCB() = default;

CControlInputCB::~CControlInputCB() = default;

} // namespace SWC
