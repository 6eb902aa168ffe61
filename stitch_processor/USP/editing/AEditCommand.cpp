/*
 * Keeps an edit command's inputs and undo records as named arguments in one map, and supplies the
 * steps that concrete commands share. The context goes in through setContext and is read back by
 * the precondition checks, by the reference adjustment and when a clone is given the same context.
 * Failures go to the error manager or the trace.
 */
#include "stitch_processor/USP/editing/AEditCommand.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

AEditCommand::AEditCommand(const std::string& name) : m_name(name) {}

AEditCommand::~AEditCommand() = default;

ArgumentPtr AEditCommand::getArgument(const std::string& name) const
{
    const auto found = m_arguments.find(name);
    return found == m_arguments.end() ? ArgumentPtr() : found->second;
}

bool AEditCommand::hasArgument(const std::string& name) const
{
    return m_arguments.count(name) != 0;
}

void AEditCommand::addArgument(const ArgumentPtr& argument)
{
    if (argument.isNull()) {
        return;
    }
    // The key comes from the argument itself, so an earlier entry of that name is dropped from the
    // map.
    m_arguments[argument->getName()] = argument;
}

void AEditCommand::setArguments(const ArgumentMap& arguments)
{
    // Walking the command's own map keeps its set of names fixed: own A=0, B=2 with given A=1, C=3
    // ends as A=1, B=2.
    for (auto& [name, argument] : m_arguments) {
        const auto given = arguments.find(name);
        if (given != arguments.end()) {
            argument = given->second;
        }
    }
}

// Each call records fresh arguments in place of the earlier context. A null combination still
// makes an entry, so test getCombination for null instead of relying on hasArgument.
void AEditCommand::setContext(const ElementPtr& combination, const CElementVector& selection)
{
    record("Combination", combination);
    record("Selection", selection);
}

EditCommandPtr AEditCommand::withMyContext(const EditCommandPtr& copy) const
{
    copy->setContext(getCombination(), getSelection());
    return copy;
}

ElementPtr AEditCommand::getCombination() const
{
    const ArgumentPtr argument = getArgument("Combination");
    return argument.isNull() ? ElementPtr() : argument->getElement();
}

const CElementVector& AEditCommand::getSelection() const
{
    // Static because a reference to it is returned and must outlive the call.
    static const CElementVector kEmpty;
    const ArgumentPtr argument = getArgument("Selection");
    return argument.isNull() ? kEmpty : argument->getElementVector();
}

bool AEditCommand::hasArgumentOfType(const std::string& name, CArgument::EType type) const
{
    const ArgumentPtr argument = getArgument(name);
    return !argument.isNull() && argument->getType() == type;
}

AElement* AEditCommand::getSelectedElement() const
{
    return getSelection().at(0);
}

bool AEditCommand::hasCombinationAndOneSelected() const
{
    return !getCombination().isNull() && getSelection().size() == 1;
}

bool AEditCommand::hasCombinationAndHomogeneousSelection() const
{
    return !getCombination().isNull() && getSelection().isHomogeneous();
}

void AEditCommand::reportError(std::int32_t code, const std::string& info) const
{
    if (m_errorManager == nullptr) {
        g_trace.line(TCSI::kTraceError, m_name.c_str(), ": no error manager for the report ", info.c_str());
        return;
    }
    m_errorManager->onError(code, info.c_str());
}

bool AEditCommand::adjustReferences(const CElementPointer& position, bool inserted) const
{
    // The combination is used without a null check, so callers must have made sure it is present.
    const ElementPtr combination = getCombination();
    // Two separate variables, because joining the calls with && would skip the second after a
    // failed first.
    const bool adjusted = combination->resolveReferenceInformation(position, inserted);
    const bool resolved = combination->resolveReverseReferenceInformation();
    if (!(adjusted && resolved)) {
        g_trace.line(TCSI::kTraceError, m_name.c_str(), ": the references were not adjusted after the ",
                     inserted ? "insertion" : "removal");
    }
    return adjusted && resolved;
}

void AEditCommand::restoreOldProperty(AElement& element) const
{
    const ArgumentPtr old = getArgument("OldProperty");
    if (!old.isNull() && !old->getProperty().isNull()) {
        element.setProperty(old->getProperty());
    }
    // Done even when no old property was recorded, so the derived data are recomputed in either
    // case.
    invalidate(&element);
}

void AEditCommand::invalidate(AElement* element)
{
    // Null is accepted, so the result of getSelectedElement can be passed directly, even for an
    // empty selection.
    if (element != nullptr) {
        element->setMaxStepX(-1.0f);
    }
}

} // namespace USP
