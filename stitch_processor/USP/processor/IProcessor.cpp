/*
 * Supplies the stopping default bodies for those operations of the processor interface that are
 * not pure virtual. A class that leaves one out still compiles and can be instantiated; the gap
 * shows only when the operation is called. Each body does nothing but pass its own name to the
 * trace macro, so no state is read or changed and no output argument is written.
 */
#include "stitch_processor/USP/processor/IProcessor.h"

#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

// The parameters stay unnamed because the body does not use them. The traced text is a literal, so
// it has to be changed by hand when the method is renamed.
void IProcessor::acquireControlInputKeys(PARI::CParamIdKeySet&)
{
    USP_TRACE_AND_STOP("IProcessor::acquireControlInputKeys()  override needed!");
}

void IProcessor::acquireStateOutputKeys(PARI::CParamIdKeySet&)
{
    USP_TRACE_AND_STOP("IProcessor::acquireStateOutputKeys()  override needed!");
}

void IProcessor::acquireMachineControlInputKeys(PARI::CParamIdKeySet&)
{
    USP_TRACE_AND_STOP("IProcessor::acquireMachineControlInputKeys()  override needed!");
}

void IProcessor::acquireMachineStateOutputKeys(PARI::CParamIdKeySet&)
{
    USP_TRACE_AND_STOP("IProcessor::acquireMachineStateOutputKeys()  override needed!");
}

void IProcessor::addStatusObserver(IProcessorStatusObserver*)
{
    USP_TRACE_AND_STOP("IProcessor::addStatusObserver()  override needed!");
}

void IProcessor::removeStatusObserver(IProcessorStatusObserver*)
{
    USP_TRACE_AND_STOP("IProcessor::removeStatusObserver()  override needed!");
}

void IProcessor::clearParameterLayer(std::int32_t, std::int32_t, std::int32_t)
{
    USP_TRACE_AND_STOP("IProcessor::clearParameterLayer()  override needed!");
}

// Traces the same text as the overload with three numbers, so the message alone does not tell
// which was called. A class that overrides just one of the two hides the other from calls made
// through its own type.
void IProcessor::clearParameterLayer(std::int32_t)
{
    USP_TRACE_AND_STOP("IProcessor::clearParameterLayer()  override needed!");
}

// Its counterpart getMachineControlInput is pure virtual, so the compiler asks for that one but
// not for this.
void IProcessor::getMachineStateOutput(PARI::ParameterConstPtr&, std::int32_t)
{
    USP_TRACE_AND_STOP("IProcessor::getMachineStateOutput()  override needed!");
}

// There is no return statement here, nor in the other value-returning bodies down to
// getCurrentActionIndex: they rely on the macro not coming back, as running off the end of such a
// function is undefined behaviour.
bool IProcessor::isCombinationMode()
{
    USP_TRACE_AND_STOP("IProcessor::isCombinationMode()  override needed!");
}

bool IProcessor::isInSnapshotMode()
{
    USP_TRACE_AND_STOP("IProcessor::isInSnapshotMode()  override needed!");
}

void IProcessor::enterSnapshotMode()
{
    USP_TRACE_AND_STOP("IProcessor::enterSnapshotMode()  override needed!");
}

void IProcessor::leaveSnapshotMode()
{
    USP_TRACE_AND_STOP("IProcessor::leaveSnapshotMode()  override needed!");
}

bool IProcessor::isInitialized()
{
    USP_TRACE_AND_STOP("IProcessor::isInitialized()  override needed!");
}

bool IProcessor::isSetUp()
{
    USP_TRACE_AND_STOP("IProcessor::isSetUp()  override needed!");
}

bool IProcessor::isTemporaryBreakObserved()
{
    USP_TRACE_AND_STOP("IProcessor::isTemporaryBreakObserved()  override needed!");
}

void IProcessor::resetMachineControlInputs()
{
    USP_TRACE_AND_STOP("IProcessor::resetMachineControlInputs()  override needed!");
}

void IProcessor::resetMachineStateOutputs()
{
    USP_TRACE_AND_STOP("IProcessor::resetMachineStateOutputs()  override needed!");
}

bool IProcessor::saveTemporaryValues()
{
    USP_TRACE_AND_STOP("IProcessor::saveTemporaryValues()  override needed!");
}

bool IProcessor::setCombination(const ElementPtr&)
{
    USP_TRACE_AND_STOP("IProcessor::setCombination()  override needed!");
}

void IProcessor::setModeByte(std::uint8_t)
{
    USP_TRACE_AND_STOP("IProcessor::setModeByte()  override needed!");
}

double IProcessor::getCurrentOrientationAngle()
{
    USP_TRACE_AND_STOP("IProcessor::getCurrentOrientationAngle()  override needed!");
}

// Unlike getLastPatternIndex, which every concrete processor must implement, the two action index
// queries may be left out until something calls them.
std::int32_t IProcessor::getLastActionIndex()
{
    USP_TRACE_AND_STOP("IProcessor::getLastActionIndex()  override needed!");
}

std::int32_t IProcessor::getCurrentActionIndex()
{
    USP_TRACE_AND_STOP("IProcessor::getCurrentActionIndex()  override needed!");
}

void IProcessor::getNextDualLayeredCommand(MMU::CRcPtr<CCommand>&, bool)
{
    USP_TRACE_AND_STOP("IProcessor::getNextDualLayeredCommand()  override needed!");
}

bool IProcessor::getDualLayeredCommandUpdate(CCommandList&)
{
    USP_TRACE_AND_STOP("IProcessor::getDualLayeredCommandUpdate()  override needed!");
    // Matters only if control came back from the macro: the caller would then get false and an
    // untouched list. The three bodies below end the same way.
    return false;
}

bool IProcessor::getDualLayeredHistoryCommandList(CCommandList&, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    USP_TRACE_AND_STOP("IProcessor::getDualLayeredHistoryCommandList()  override needed!");
    return false;
}

bool IProcessor::compileToDualLayeredCommands(const ElementPtr&, CCommandList&)
{
    USP_TRACE_AND_STOP("IProcessor::compileToDualLayeredCommands()  override needed!");
    return false;
}

bool IProcessor::compileToSecuringData(const ElementPtr&)
{
    USP_TRACE_AND_STOP("IProcessor::compileToSecuringData()  override needed!");
    return false;
}

} // namespace USP
