/*
 * Owns the sewing controller's operations and routes parameter traffic to them. Change requests
 * and changed parameters reach the in-operations through two separate observer registries, in
 * which an id may have several observers. Processor reports reach the out-operations through a map
 * with one entry per id, and a default operation takes ids without an entry. Construction creates
 * both groups, while parameter observation is switched on and off separately. Registries and map
 * hold plain pointers, so bindings must be dropped before the operations are deleted.
 */
#include "sewing_controller/SWC/operations/CSwcOperations.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameterObserverRegistry.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"
#include "sewing_controller/SWC/operations/out/COutOperation.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/SwcOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

// The result keeps the observers' order and count; an observer that is not an in-operation appears
// as a null entry.
std::vector<CInOperation*> asInOperations(const std::vector<PARI::IParamObserver*>& aObservers)
{
    std::vector<CInOperation*> operations;
    for (PARI::IParamObserver* observer : aObservers) {
        operations.push_back(dynamic_cast<CInOperation*>(observer));
    }
    return operations;
}

} // namespace

// Both registries must exist before createOperations runs, because the operations are bound in
// them.
CSwcOperations::CSwcOperations(ISewingController* aController)
    : myController(aController), myChangeRequestRegistry(std::make_unique<PARI::CParameterObserverRegistry>()),
      myChangedRegistry(std::make_unique<PARI::CParameterObserverRegistry>())
{
    TCSI_ASSERT(aController != nullptr);
    createOperations();
}

// Tears down in dependency order: the map and default pointer, the out-operations they refer to,
// the registry bindings, the in-operations and finally the registries.
CSwcOperations::~CSwcOperations()
{
    // The registries go last: the operations are their observers until then.
    myOutOperationMap.clear();
    myDefaultOutOperation = nullptr;
    // The loop deletes the operations front to back, an order that clear() alone does not
    // guarantee.
    for (std::unique_ptr<COutOperation>& operation : myOutOperations) {
        operation.reset();
    }
    myOutOperations.clear();
    TCSI_ASSERT(myChangeRequestRegistry != nullptr && myChangedRegistry != nullptr);
    // All bindings go before the in-operations do, otherwise the registries would hold pointers to
    // deleted observers.
    myChangeRequestRegistry->unregisterAll();
    myChangedRegistry->unregisterAll();
    for (std::unique_ptr<CInOperation>& operation : myInOperations) {
        operation.reset();
    }
    myInOperations.clear();
    myChangeRequestRegistry.reset();
    myChangedRegistry.reset();
}

// Runs inside the constructor, so the controller must already have its function-chain securing and
// LMS sensor callback by then.
void CSwcOperations::createOperations()
{
    TCSI_ASSERT(myController != nullptr);
    TCSI_ASSERT(myController->getItsCSwcFunctionChainSecuring() != nullptr);
    TCSI_ASSERT(myController->getItsCSwcLMSSensorCB() != nullptr);
    createInOperations();
    createOutOperations();
}

// Nothing is left to do here, since the constructor has already created the operations.
bool CSwcOperations::initialize()
{
    return true;
}

// The position is an index into the list of in-operations, not a parameter id. It must lie within
// the list, as the access is not range-checked.
CInOperation* CSwcOperations::inOperation(std::int32_t aPosition) const
{
    return myInOperations[static_cast<std::size_t>(aPosition)].get();
}

bool CSwcOperations::bindInOperation(std::int32_t aId, CInOperation* aOperation)
{
    return myChangeRequestRegistry->registerObserver(aId, aOperation);
}

bool CSwcOperations::unbindInOperation(std::int32_t aId, CInOperation* aOperation)
{
    return myChangeRequestRegistry->unregisterObserver(aId, aOperation);
}

// Works on the registry for changed parameters; a binding made here does not receive change
// requests, and must be removed through unbindChangedInOperation.
bool CSwcOperations::bindChangedInOperation(std::int32_t aId, CInOperation* aOperation)
{
    return myChangedRegistry->registerObserver(aId, aOperation);
}

bool CSwcOperations::unbindChangedInOperation(std::int32_t aId, CInOperation* aOperation)
{
    return myChangedRegistry->unregisterObserver(aId, aOperation);
}

std::vector<CInOperation*> CSwcOperations::getBoundInOperations(std::int32_t aId) const
{
    return asInOperations(myChangeRequestRegistry->getObservers(aId));
}

std::vector<CInOperation*> CSwcOperations::getBoundChangedInOperations(std::int32_t aId) const
{
    return asInOperations(myChangedRegistry->getObservers(aId));
}

// An id can have only one out-operation. A second one does not replace the first: emplace leaves
// the map as it was, and the duplicate is traced as an error and asserted.
void CSwcOperations::addOutOperation(std::int32_t aId, COutOperation* aOperation)
{
    TCSI_ASSERT(aOperation != nullptr);
    if (myOutOperationMap.emplace(aId, aOperation).second) {
        return;
    }
    g_trace.line(TCSI::kTraceError,
                 "CSwcOperations::addOutOperation( " + swcparam::nameOf(static_cast<std::uint16_t>(aId)) + " )");
    TCSI_ASSERT(false);
}

// Null means that the id has no operation of its own, which routeReport answers with the default
// one.
COutOperation* CSwcOperations::getOutOperation(std::int32_t aId) const
{
    const auto found = myOutOperationMap.find(aId);
    return found != myOutOperationMap.end() ? found->second : nullptr;
}

// Only the routing entry goes; the operation itself stays owned by the list, and later reports for
// the id reach the default operation. An unknown id changes nothing.
void CSwcOperations::removeOutOperation(std::int32_t aId)
{
    myOutOperationMap.erase(aId);
}

void CSwcOperations::enableParameterObservation(bool aOn)
{
    myChangeRequestRegistry->observeChangeRequests(aOn);
    myChangedRegistry->observeParameterChanges(aOn);
}

// The unbinding comes first, so the operation no longer observes the id when the parameter is
// published. The publication carries no value and goes out even if the unbinding fails; the result
// tells only of the unbinding.
bool CSwcOperations::disableInsertSecuringStitchesInSingleMode()
{
    const bool unbound = unbindInsertSecuringStitchesInSingleMode();
    myController->publishParameterChanged(
        PARI::ParameterConstPtr(new PARI::CParameter(opsid::kSewInsertSecuringStitches)));
    return unbound;
}

// Handles the two switches independently: one without a value is skipped, while one already on
// gets no change request but still causes a rewind. With both present the rewind therefore runs
// twice.
void CSwcOperations::activateLmsAndStitchCounter()
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    for (const std::uint16_t id : {opsid::kSewLmsIsActive, opsid::kSewStitchCounterIsActive}) {
        const PARI::ParameterConstPtr counter = processor->getControlInput(id, -1, -1, -1);
        if (!swcparam::hasValue(counter)) {
            continue;
        }
        if (!swcparam::valueOf(counter)->getBool()) {
            changeParameter(
                PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(true)))));
        }
        // Back to the start of the current pattern.
        myController->rewind(1);
    }
}

// Delivers the value through the change-request registry, so the in-operations bound to the id
// handle it like an observed request.
void CSwcOperations::changeParameter(const PARI::ParameterConstPtr& aParameter)
{
    TCSI_ASSERT(!aParameter.isNull());
    myChangeRequestRegistry->notifyValue(aParameter);
}

void CSwcOperations::changeParameterRelative(const PARI::ParameterConstPtr& aParameter)
{
    TCSI_ASSERT(!aParameter.isNull());
    myChangeRequestRegistry->notifyIncrement(aParameter);
}

// Tracing never decides the delivery: without a processor the trace is skipped and the report
// still arrives. An id without a map entry goes to the default operation, which must therefore be
// set before the first report.
void CSwcOperations::routeReport(std::int32_t aId, const char* aReportName,
                                 void (COutOperation::*aHandler)(std::int32_t)) const
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (g_trace.isEnabled(TCSI::kTraceInfo) && processor != nullptr) {
        CSwcInOutOperation::traceParameter(processor->getControlInput(aId, -1, -1, -1), aReportName);
    }
    COutOperation* operation = getOutOperation(aId);
    COutOperation* target = operation != nullptr ? operation : myDefaultOutOperation;
    (target->*aHandler)(aId);
}

// From here to onSOExitScope each entry names its handler twice, as trace text and as member
// pointer. Keep the two in step, because the compiler checks only the pointer.
void CSwcOperations::onCLChangeRange(std::int32_t aId)
{
    routeReport(aId, "CLChangeRange", &COutOperation::onCLChangeRange);
}

void CSwcOperations::onCLChangeScope(std::int32_t aId)
{
    routeReport(aId, "CLChangeScope", &COutOperation::onCLChangeScope);
}

void CSwcOperations::onCLChangeValue(std::int32_t aId)
{
    routeReport(aId, "CLChangeValue", &COutOperation::onCLChangeValue);
}

void CSwcOperations::onCLEnterScope(std::int32_t aId)
{
    routeReport(aId, "CLEnterScope", &COutOperation::onCLEnterScope);
}

void CSwcOperations::onCLExitScope(std::int32_t aId)
{
    routeReport(aId, "CLExitScope", &COutOperation::onCLExitScope);
}

// The SO reports use the same map as the CL reports, so one out-operation per id serves both
// kinds.
void CSwcOperations::onSOChangeRange(std::int32_t aId)
{
    routeReport(aId, "SOChangeRange", &COutOperation::onSOChangeRange);
}

void CSwcOperations::onSOChangeScope(std::int32_t aId)
{
    routeReport(aId, "SOChangeScope", &COutOperation::onSOChangeScope);
}

void CSwcOperations::onSOChangeValue(std::int32_t aId)
{
    routeReport(aId, "SOChangeValue", &COutOperation::onSOChangeValue);
}

void CSwcOperations::onSOEnterScope(std::int32_t aId)
{
    routeReport(aId, "SOEnterScope", &COutOperation::onSOEnterScope);
}

void CSwcOperations::onSOExitScope(std::int32_t aId)
{
    routeReport(aId, "SOExitScope", &COutOperation::onSOExitScope);
}

} // namespace SWC

// NOTE 1: the constructor creates the 42 in-operations bound to change requests, then the ten bound
// to changed parameters, then the 44 out-operations, in the order of CSwcOperationsTables.cpp, and
// binds them in that file's orders. The generic in-operation is first; it is also bound to some
// changed parameters (the axes' step limits and resolutions and the fade distance).
