#pragma once
// The sewing controller's observer of the processor's state outputs: each report goes to the
// registry's SO handler of the same name (see ASwcProcessorObserverCB).
// Thread: the sewing controller's. Owned by the sewing controller.
#include "sewing_controller/SWC/ASwcProcessorObserverCB.h"

namespace SWC {

class CStateOutputCB : public ASwcProcessorObserverCB {
public:
    CStateOutputCB();
    ~CStateOutputCB() override;

    void onChangeRange(std::int32_t aParameterId) override;
    void onChangeScope(std::int32_t aParameterId) override;
    void onChangeValue(std::int32_t aParameterId) override;
    void onEnterScope(std::int32_t aParameterId) override;
    void onExitScope(std::int32_t aParameterId) override;
};

} // namespace SWC
