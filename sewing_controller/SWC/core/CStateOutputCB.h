#pragma once
// The sewing controller's observer of the processor's state outputs: each report goes to the
// registry's SO handler of the same name (see ASwcProcessorObserverCB).
// Thread: the sewing controller's. Owned by the sewing controller.
#include "sewing_controller/SWC/core/ASwcProcessorObserverCB.h"

namespace SWC {

class CStateOutputCB : public ASwcProcessorObserverCB {
public:
    CStateOutputCB();
    ~CStateOutputCB() override;
};

} // namespace SWC
