#pragma once
// The owner and switchboard of the sewing controller's in- and out-operations: it creates every
// operation once, binds the in-operations to parameter ids in a change-request registry and a
// parameter-changed registry, maps parameter ids to out-operations and routes the processor's
// control-link and state-output reports to them (the default out-operation takes ids without one).
// Thread: the sewing controller's; nothing is locked. Owned by the sewing controller.
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace PARI {
class CParameterObserverRegistry;
}

namespace SWC {

class CInOperation;
class COutOperation;
class ISewingController;

class CSwcOperations : public ASwcObject {
public:
    // Creates the registries and every operation, and binds them (see NOTE 1 in the source). The
    // controller must be there and have its function-chain securing and LMS sensor observer
    // (assertions).
    explicit CSwcOperations(ISewingController* aController);
    // Deletes the out-operations, then the in-operations, then the registries.
    ~CSwcOperations() override;

    // True, and nothing else; the controller calls it once while it initialises.
    virtual bool initialize();

    // Bind or unbind an in-operation for an id: true when the binding was added or removed, false
    // when it was there already or absent.
    bool bindInOperation(std::int32_t aId, CInOperation* aOperation);
    bool unbindInOperation(std::int32_t aId, CInOperation* aOperation);
    bool bindChangedInOperation(std::int32_t aId, CInOperation* aOperation);
    bool unbindChangedInOperation(std::int32_t aId, CInOperation* aOperation);
    // Maps the id to the out-operation. A null operation and a second one for an id are
    // programming errors (assertion; the second is traced first).
    void addOutOperation(std::int32_t aId, COutOperation* aOperation);
    // Null when the id has none.
    COutOperation* getOutOperation(std::int32_t aId) const;
    // Forgets the id's out-operation; the operation itself stays owned.
    void removeOutOperation(std::int32_t aId);

    // Switches the reception of change requests and parameter-changed messages for the bound ids;
    // switching on hands each bound changed id's last announced value to its in-operations.
    void enableParameterObservation(bool aOn);
    // Bind or unbind CInOpFunctionChainSecuring to SEW_INSERT_SECURING_STITCHES; the binding result.
    bool enableFunctionChainSecuring();
    bool disableFunctionChainSecuring();
    bool enableInsertSecuringStitchesInSingleMode();
    // Unbinds, then announces SEW_INSERT_SECURING_STITCHES without a value; the unbinding result.
    bool disableInsertSecuringStitchesInSingleMode();
    // Binds CInOpInsertTieUpStitches to KVD_TIE_UP_STITCHES and SEW_TIE_UP_STITCHES (true) or
    // unbinds it (false), in the parameter-changed registry.
    void enableTieUpStitches(bool aOn);
    // Hooks of the function chain's opening and closing; no effect here.
    void onOpenFunctionChain() {}
    void onCloseFunctionChain() {}
    // Neither has an effect here.
    void switchToAlternative() {}
    void switchToRegular() {}
    // Switches the LMS and the stitch counter on where the processor has them off, and restarts
    // at the current pattern for each of the two that has a value.
    void activateLmsAndStitchCounter();

    // Hands the parameter to the in-operations bound to its id as a change request (absolute) or
    // as a change relative to the current value. An empty parameter is an assertion.
    void changeParameter(const PARI::ParameterConstPtr& aParameter);
    void changeParameterRelative(const PARI::ParameterConstPtr& aParameter);

    // The processor's reports, routed to the id's out-operation or the default one.
    void onCLChangeRange(std::int32_t aId);
    void onCLChangeScope(std::int32_t aId);
    void onCLChangeValue(std::int32_t aId);
    void onCLEnterScope(std::int32_t aId);
    void onCLExitScope(std::int32_t aId);
    void onSOChangeRange(std::int32_t aId);
    void onSOChangeScope(std::int32_t aId);
    void onSOChangeValue(std::int32_t aId);
    void onSOEnterScope(std::int32_t aId);
    void onSOExitScope(std::int32_t aId);

    CInOperation* getCInOpActionTemporaryImmediatelyInsertSecuringStitches() const;
    CInOperation* getCInOpAllowedNeedleBarRange() const;
    CInOperation* getCInOpBackSteppingPressed() const;
    CInOperation* getCInOpBackSteppingReleased() const;
    CInOperation* getCInOpFunctionChainPatternTemporaryBreakAtEnd() const;
    CInOperation* getCInOpFunctionChainSecuring() const;
    CInOperation* getCInOpPatternRewind() const;
    CInOperation* getCInOpPatternTemporaryBreakAtEnd() const;
    CInOperation* getCInOpSegmentChange() const;
    CInOperation* getCInOpTemporaryReverseIterationStop() const;
    CInOperation* getCInOpTemporaryReverseSewingStart() const;
    CInOperation* getCInOpTemporaryReverseSewingStop() const;

    // For tests and the monitor: the operations in creation order, the default out-operation, and
    // the in-operations bound to an id in the order they are called.
    const std::vector<std::unique_ptr<CInOperation>>& getInOperations() const { return myInOperations; }
    const std::vector<std::unique_ptr<COutOperation>>& getOutOperations() const { return myOutOperations; }
    COutOperation* getDefaultOutOperation() const { return myDefaultOutOperation; }
    std::vector<CInOperation*> getBoundInOperations(std::int32_t aId) const;
    std::vector<CInOperation*> getBoundChangedInOperations(std::int32_t aId) const;

private:
    void createOperations();
    void createInOperations();
    void createOutOperations();
    CInOperation* inOperation(std::int32_t aPosition) const;
    bool unbindInsertSecuringStitchesInSingleMode();
    // Traces the report at Info level and calls the handler of the id's out-operation, or of the
    // default one.
    void routeReport(std::int32_t aId, const char* aReportName, void (COutOperation::*aHandler)(std::int32_t)) const;

    ISewingController* myController;
    std::unique_ptr<PARI::CParameterObserverRegistry> myChangeRequestRegistry;
    std::unique_ptr<PARI::CParameterObserverRegistry> myChangedRegistry;
    std::vector<std::unique_ptr<CInOperation>> myInOperations;
    std::vector<std::unique_ptr<COutOperation>> myOutOperations;
    std::map<std::int32_t, COutOperation*> myOutOperationMap;
    COutOperation* myDefaultOutOperation = nullptr;
};

} // namespace SWC
