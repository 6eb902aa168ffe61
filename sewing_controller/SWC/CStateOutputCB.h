#pragma once
// The sewing controller's observer of the processor's state outputs (see ASwcProcessorObserverCB).
// Thread: the sewing controller's. Owned by the sewing controller.
#include "sewing_controller/SWC/ASwcProcessorObserverCB.h"

namespace SWC {

class CStateOutputCB : public ASwcProcessorObserverCB {
public:
    CStateOutputCB();
    ~CStateOutputCB() override;
};

} // namespace SWC
