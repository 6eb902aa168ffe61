#pragma once
// An in-operation of the sewing controller: it takes a parameter change (or a key, through its
// adapter) and turns it into sewing behaviour. This is the generic member, whose behaviour is
// that of the operation registry's default binding; the specialised members derive from it.
// Thread: the sewing controller's. Owned by the operation registry.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/IParamObserver.h"

namespace SWC {

class ISewingController;

class CInOperation : public PARI::IParamObserver {
public:
    // A null controller is a programming error (assertion).
    explicit CInOperation(ISewingController* aController);
    ~CInOperation() override;

    // A change request or a changed report of a bound id.
    virtual void notifyChange(const PARI::ParameterConstPtr& aParameter);
    virtual void notifyRelativeChange(const PARI::ParameterConstPtr& aParameter);
    // Run by the in-operation's key adapter.
    virtual void execute();
    virtual void onMachineStarted();
    virtual void onMachineStopped();

    void onParameterValue(const PARI::ParameterConstPtr& aParameter) override { notifyChange(aParameter); }
    void onParameterIncrement(const PARI::ParameterConstPtr& aParameter) override
    {
        notifyRelativeChange(aParameter);
    }

protected:
    ISewingController& controller() const { return *myController; }

private:
    ISewingController* myController;
};

} // namespace SWC
