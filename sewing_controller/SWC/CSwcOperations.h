#pragma once
// The registry of the sewing controller's in- and out-operations: it owns them, binds in-operations
// to parameter ids and hands the core the in-operations that keys and sequences switch.
// Thread: the sewing controller's. Owned by the sewing controller.
// FIXME: the registry builds its operations from the configuration with the operation registry's
// own issue; until then it holds one generic in-operation for each slot the core uses and keeps
// the bindings without observing parameters.
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace SWC {

class CInOperation;
class ISewingController;

class CSwcOperations : public ASwcObject {
public:
    // A null controller is a programming error (assertion).
    explicit CSwcOperations(ISewingController* aController);
    ~CSwcOperations() override;

    // Builds the operations; true when the configuration held them.
    virtual bool readConfiguration();

    CInOperation* getCInOpActionTemporaryImmediatelyInsertSecuringStitches() const;
    CInOperation* getCInOpBackSteppingPressed() const;
    CInOperation* getCInOpBackSteppingReleased() const;
    CInOperation* getCInOpFunctionChainPatternTemporaryBreakAtEnd() const;
    CInOperation* getCInOpFunctionChainSecuring() const;
    CInOperation* getCInOpInsertSecuringStitchesInSingleMode() const;
    CInOperation* getCInOpPatternTemporaryBreakAtEnd() const;
    CInOperation* getCInOpSegmentChange() const;
    CInOperation* getCInOpTemporaryReverseSewingStart() const;
    CInOperation* getCInOpTemporaryReverseSewingStop() const;
    // May be null: not every configuration has it.
    CInOperation* getCInOpAllowedNeedleBarRange() const;

    // Binds the in-operation to the change requests of the id; false when it is bound there already
    // (or null).
    bool registerInOperation(std::uint16_t aParameterId, CInOperation* aOperation);
    // False when it was not bound to the id.
    bool unregisterInOperation(std::uint16_t aParameterId, CInOperation* aOperation);
    bool isRegistered(std::uint16_t aParameterId, const CInOperation* aOperation) const;
    // A changed parameter, or a change request, handed to the in-operations bound to its id.
    void notifyParameterChanged(const PARI::ParameterConstPtr& aParameter);
    void notifyChangeRequest(const PARI::ParameterConstPtr& aParameter);
    // The tie-up operation for "KVD_TIE_UP_STITCHES" or "SEW_TIE_UP_STITCHES".
    bool registerTieUpOperation(std::uint16_t aParameterId);
    bool removeTieUpOperation(std::uint16_t aParameterId);
    bool isTieUpOperationRegistered(std::uint16_t aParameterId) const;

    // Neither has an effect.
    void switchToAlternative() {}
    void switchToRegular() {}

    // Passed to the allowed-needle-bar-range in-operation, when there is one.
    void notifyMachineStarted();
    void notifyMachineStopped();

private:
    enum ESlot {
        eActionTemporaryImmediatelyInsertSecuringStitches,
        eBackSteppingPressed,
        eBackSteppingReleased,
        eFunctionChainPatternTemporaryBreakAtEnd,
        eFunctionChainSecuring,
        eInsertSecuringStitchesInSingleMode,
        ePatternTemporaryBreakAtEnd,
        eSegmentChange,
        eTemporaryReverseSewingStart,
        eTemporaryReverseSewingStop,
        eSlotCount
    };

    std::vector<std::unique_ptr<CInOperation>> myInOperations;
    std::unique_ptr<CInOperation> myTieUpOperation;
    std::map<std::uint16_t, std::vector<CInOperation*>> myBindings;
    ISewingController* myController;
};

} // namespace SWC
