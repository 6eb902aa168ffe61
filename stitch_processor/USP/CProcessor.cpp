/*
 * Answers control input and state output queries by looking up an operand in the machine default
 * factory and handing out its parameter. Queries that name a pattern, segment or action position
 * get a null parameter, and the setters report false. Observers sit in two separate lists that
 * share the same add and remove helpers. The error handler and the factory are plain pointers that
 * may be null, so they are tested before use.
 */
#include "stitch_processor/USP/CProcessor.h"

#include "stitch_processor/USP/AElement.h"
#include "stitch_processor/USP/IErrorHandler.h"
#include "stitch_processor/USP/IMachineDefaultFactory.h"
#include "stitch_processor/USP/IOperand.h"

#include <algorithm>

namespace USP {

namespace {

constexpr std::int32_t kErrorNotInitialized = 25;

// Kept outside the object because the static isPatternBreakEnabled reads it without an instance;
// reset and reinitialize leave it as it is.
bool g_patternBreakEnabled = false;

// Keeps the order of the remaining observers; an observer that is not in the list changes nothing.
void removeFrom(std::vector<IProcessor::Observer*>& observers, IProcessor::Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void appendOnce(std::vector<IProcessor::Observer*>& observers, IProcessor::Observer* observer)
{
    // Removing first keeps an observer from being listed twice. Adding one again moves it to the
    // end: A, B plus A becomes B, A.
    removeFrom(observers, observer);
    observers.push_back(observer);
}

PARI::ParameterConstPtr parameterOf(const OperandPtr& operand)
{
    // A null operand becomes a null parameter, so the lookups below can pass on the factory's
    // answer untested.
    return operand.isNull() ? PARI::ParameterConstPtr() : PARI::ParameterConstPtr(operand->getParameter());
}

} // namespace

void CProcessor::addControlInputObserver(Observer* observer)
{
    appendOnce(m_controlInputObservers, observer);
}

void CProcessor::addStateOutputObserver(Observer* observer)
{
    appendOnce(m_stateOutputObservers, observer);
}

void CProcessor::removeControlInputObserver(Observer* observer)
{
    removeFrom(m_controlInputObservers, observer);
}

void CProcessor::removeStateOutputObserver(Observer* observer)
{
    removeFrom(m_stateOutputObservers, observer);
}

void CProcessor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    // Without a combination only the machine's control inputs are in force.
    getMachineControlInput(out, parameterId);
}

void CProcessor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t)
{
    // No element at any position without a combination.
    out = PARI::ParameterConstPtr();
}

bool CProcessor::getCurrentScaledExtendY(double&)
{
    // The output is left untouched, so the caller must look at the result before reading it.
    return false;
}

void CProcessor::getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    // The sign is tested before the cast, since -1 would turn into 4294967295 and be looked up as
    // an id. The output is overwritten in either case and never keeps the caller's earlier
    // parameter.
    out = m_machineDefaultFactory == nullptr || parameterId < 0
              ? PARI::ParameterConstPtr()
              : parameterOf(m_machineDefaultFactory->getControlLink(static_cast<std::uint32_t>(parameterId)));
}

bool CProcessor::reservedQuery(std::int32_t&, std::int32_t&, std::int32_t&)
{
    return false;
}

void CProcessor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    // Same guards as for the control inputs, but the lookup goes to the factory's state outputs.
    out = m_machineDefaultFactory == nullptr || parameterId < 0
              ? PARI::ParameterConstPtr()
              : parameterOf(m_machineDefaultFactory->getStateOutput(static_cast<std::uint32_t>(parameterId)));
}

void CProcessor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t)
{
    out = PARI::ParameterConstPtr();
}

bool CProcessor::getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                         const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t)
{
    // Neither the stitches nor the inRange flag is written.
    return false;
}

void CProcessor::getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    pattern = -1;
    segment = -1;
    action = -1;
}

bool CProcessor::process(bool)
{
    // Reported again on each call; without a handler the result is the only sign of the failure.
    if (m_errorHandler != nullptr) {
        m_errorHandler->onError(kErrorNotInitialized, "CProcessor::process()");
    }
    return false;
}

bool CProcessor::rewind(std::int32_t, std::int32_t, std::int32_t)
{
    return false;
}

bool CProcessor::setControlLinkRange(const PARI::ParameterConstPtr&, bool, bool, bool)
{
    return false;
}

bool CProcessor::setControlLinkRange(const PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, bool,
                                     bool, bool)
{
    return false;
}

bool CProcessor::setControlLinkValue(const PARI::ParameterConstPtr&, bool, bool, bool, std::int32_t)
{
    return false;
}

bool CProcessor::setControlLinkValue(const PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, bool,
                                     bool, bool, std::int32_t)
{
    return false;
}

void CProcessor::setPatternBreakEnabled(bool enabled)
{
    g_patternBreakEnabled = enabled;
}

bool CProcessor::isPatternBreakEnabled()
{
    return g_patternBreakEnabled;
}

void CProcessor::getCombination(ElementPtr& combination)
{
    // Drops whatever element the caller's pointer held.
    combination = ElementPtr();
}

} // namespace USP
