/*
 * Owns ten slot operations and one separate tie-up operation, and keeps a map from parameter ids
 * to the operations bound to them. Binding and unbinding both go through isRegistered, which keeps
 * an operation from standing twice under one id. Changes and change requests share one path, which
 * looks up the id and calls the bound operations in the order of their binding.
 */
#include "sewing_controller/SWC/CSwcOperations.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CInOperation.h"

#include <algorithm>

namespace SWC {

CSwcOperations::CSwcOperations(ISewingController* aController) : myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    // Creates one operation per ESlot value, so the getters can index without a bounds check. A
    // new slot must be added before eSlotCount.
    for (int slot = 0; slot < eSlotCount; ++slot) {
        myInOperations.push_back(std::make_unique<CInOperation>(aController));
    }
    myTieUpOperation = std::make_unique<CInOperation>(aController);
}

// Defined here because the unique_ptr members need the complete CInOperation, which the header
// just forward-declares.
CSwcOperations::~CSwcOperations() = default;

bool CSwcOperations::readConfiguration()
{
    return true;
}

CInOperation* CSwcOperations::getCInOpActionTemporaryImmediatelyInsertSecuringStitches() const
{
    return myInOperations[eActionTemporaryImmediatelyInsertSecuringStitches].get();
}

CInOperation* CSwcOperations::getCInOpBackSteppingPressed() const
{
    return myInOperations[eBackSteppingPressed].get();
}

CInOperation* CSwcOperations::getCInOpBackSteppingReleased() const
{
    return myInOperations[eBackSteppingReleased].get();
}

CInOperation* CSwcOperations::getCInOpFunctionChainPatternTemporaryBreakAtEnd() const
{
    return myInOperations[eFunctionChainPatternTemporaryBreakAtEnd].get();
}

CInOperation* CSwcOperations::getCInOpFunctionChainSecuring() const
{
    return myInOperations[eFunctionChainSecuring].get();
}

CInOperation* CSwcOperations::getCInOpInsertSecuringStitchesInSingleMode() const
{
    return myInOperations[eInsertSecuringStitchesInSingleMode].get();
}

CInOperation* CSwcOperations::getCInOpPatternTemporaryBreakAtEnd() const
{
    return myInOperations[ePatternTemporaryBreakAtEnd].get();
}

CInOperation* CSwcOperations::getCInOpSegmentChange() const
{
    return myInOperations[eSegmentChange].get();
}

CInOperation* CSwcOperations::getCInOpTemporaryReverseSewingStart() const
{
    return myInOperations[eTemporaryReverseSewingStart].get();
}

CInOperation* CSwcOperations::getCInOpTemporaryReverseSewingStop() const
{
    return myInOperations[eTemporaryReverseSewingStop].get();
}

CInOperation* CSwcOperations::getCInOpAllowedNeedleBarRange() const
{
    // Null makes notifyMachineStarted and notifyMachineStopped do nothing.
    return nullptr;
}

// The map borrows the pointer, so the operation must be unbound before it is destroyed. Binding
// one operation twice to id 5 gives true, then false, and it is still notified once per change.
bool CSwcOperations::registerInOperation(std::uint16_t aParameterId, CInOperation* aOperation)
{
    if (aOperation == nullptr || isRegistered(aParameterId, aOperation)) {
        return false;
    }
    myBindings[aParameterId].push_back(aOperation);
    return true;
}

void CSwcOperations::notifyParameterChanged(const PARI::ParameterConstPtr& aParameter)
{
    if (aParameter.isNull()) {
        return;
    }
    // Uses find rather than the index operator, so a change of an unbound id adds no empty entry.
    const auto bound = myBindings.find(aParameter->getId());
    if (bound == myBindings.end()) {
        return;
    }
    // A copy: an in-operation may change the bindings.
    const std::vector<CInOperation*> operations = bound->second;
    // An operation unbound during this loop is still called from the copy, so it must stay alive
    // until the loop ends; one bound meanwhile is first called at the next change.
    for (CInOperation* operation : operations) {
        operation->notifyChange(aParameter);
    }
}

void CSwcOperations::notifyChangeRequest(const PARI::ParameterConstPtr& aParameter)
{
    notifyParameterChanged(aParameter);
}

bool CSwcOperations::unregisterInOperation(std::uint16_t aParameterId, CInOperation* aOperation)
{
    if (!isRegistered(aParameterId, aOperation)) {
        return false;
    }
    auto& bound = myBindings[aParameterId];
    // isRegistered has shown that the operation is in the list, so find cannot return end, which
    // erase must not be given. An emptied list stays in the map and simply notifies nobody.
    bound.erase(std::find(bound.begin(), bound.end(), aOperation));
    return true;
}

bool CSwcOperations::isRegistered(std::uint16_t aParameterId, const CInOperation* aOperation) const
{
    const auto found = myBindings.find(aParameterId);
    return found != myBindings.end() &&
           std::find(found->second.begin(), found->second.end(), aOperation) != found->second.end();
}

// The one tie-up operation can be bound to several ids at once; each binding is removed on its
// own.
bool CSwcOperations::registerTieUpOperation(std::uint16_t aParameterId)
{
    return registerInOperation(aParameterId, myTieUpOperation.get());
}

bool CSwcOperations::removeTieUpOperation(std::uint16_t aParameterId)
{
    return unregisterInOperation(aParameterId, myTieUpOperation.get());
}

bool CSwcOperations::isTieUpOperationRegistered(std::uint16_t aParameterId) const
{
    return isRegistered(aParameterId, myTieUpOperation.get());
}

void CSwcOperations::notifyMachineStarted()
{
    if (CInOperation* operation = getCInOpAllowedNeedleBarRange()) {
        operation->onMachineStarted();
    }
}

void CSwcOperations::notifyMachineStopped()
{
    if (CInOperation* operation = getCInOpAllowedNeedleBarRange()) {
        operation->onMachineStopped();
    }
}

} // namespace SWC
