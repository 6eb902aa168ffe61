#pragma once
// The sewing controller's observer of the processor's control inputs: each report goes to the
// registry's CL handler of the same name (see ASwcProcessorObserverCB).
// Thread: the sewing controller's. Owned by the sewing controller.
#include "sewing_controller/SWC/core/ASwcProcessorObserverCB.h"

namespace SWC {

class CControlInputCB : public ASwcProcessorObserverCB {
public:
    CControlInputCB();
    ~CControlInputCB() override;
};

} // namespace SWC
