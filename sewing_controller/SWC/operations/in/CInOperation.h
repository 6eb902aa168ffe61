#pragma once
// An in-operation of the sewing controller: it takes a parameter change (or a key, through its
// adapter) and turns it into sewing behaviour. This class is both the base of the specialised
// in-operations and the generic in-operation, which hands a request unchanged to the processor's
// control link of its id.
// Thread: the sewing controller's. Owned by the operation registry.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/IParamObserver.h"
#include "sewing_controller/SWC/operations/CSwcInOutOperation.h"

namespace SWC {

class CInOperation : public PARI::IParamObserver, public CSwcInOutOperation {
public:
    // A null controller is a programming error (assertion).
    explicit CInOperation(ISewingController* aController);
    ~CInOperation() override;

    // A change request or a changed report of a bound id: writes the value into the processor's
    // control link (no address, TEMP layer); a refusal is traced at Info level.
    virtual void notifyChange(const PARI::ParameterConstPtr& aParameter);
    // Applies the parameter as a change relative to the control link's current value; an id
    // without a link is traced as a Warning, one whose link has another id is an assertion.
    virtual void notifyRelativeChange(const PARI::ParameterConstPtr& aParameter);
    // Run by the in-operation's key adapter.
    virtual void execute();
    virtual void onMachineStarted();
    virtual void onMachineStopped();

    void onParameterValue(const PARI::ParameterConstPtr& aParameter) override { notifyChange(aParameter); }
    void onParameterIncrement(const PARI::ParameterConstPtr& aParameter) override { notifyRelativeChange(aParameter); }

protected:
    // Whether a geometry change may be applied now (see NOTE 1 in the source).
    bool isChangeAllowed();
    // A geometry change made while the machine stands clears the needle-bar barrier.
    void clearNeedleBarBarrierWhenStopped();
    // setControlLinkValue with no address, the flags true, true, false and the TEMP layer; true
    // when the link took the value. Nothing, and false, without a processor.
    static bool writeControlLink(const PARI::ParameterConstPtr& aParameter);
};

} // namespace SWC
