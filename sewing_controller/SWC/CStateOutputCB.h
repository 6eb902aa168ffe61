#pragma once
// The sewing controller's observer of the processor's state outputs: registered with the processor
// while a sewing mode is prepared, it hands what changes to the operation set.
// FIXME: the hand-over to the operations comes with the processor callbacks' own issue; until
// then the reports are taken without effect.
// Thread: the sewing controller's. Owned by the sewing controller.
#include "sewing_controller/SWC/ASwcObject.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorParameterObserver.h"

namespace SWC {

class CSwcOperations;

class CStateOutputCB : public ASwcObject, public USPI::IUniversalSewingProcessorParameterObserver {
public:
    CStateOutputCB();
    ~CStateOutputCB() override;

    // Borrowed; given at the controller's start.
    void setOperations(CSwcOperations* aOperations) { myOperations = aOperations; }
    CSwcOperations* getOperations() const { return myOperations; }
    // What the processor is given to register.
    USPI::IUniversalSewingProcessorParameterObserver* getProcessorObserver() { return this; }

private:
    CSwcOperations* myOperations = nullptr;
};

} // namespace SWC
