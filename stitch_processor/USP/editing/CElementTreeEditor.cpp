/*
 * Runs named edit commands on one combination and its selection. Each request gets a fresh command
 * from the factory, wired with the editor's context and then applied; its result is adopted for
 * "reset" and the selection commands, or else the command enters the history while recording is
 * on. Undo and redo take the commands back out of that history. Observers are told only after a
 * command has succeeded and the editor's state is up to date.
 */
#include "stitch_processor/USP/editing/CElementTreeEditor.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/editing/AEditCommand.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/editing/IEditCommandFactory.h"
#include "stitch_processor/USP/editing/IElementTreeEditorCB.h"

#include <algorithm>

namespace USP {

CElementTreeEditor::~CElementTreeEditor() = default;

ElementPtr CElementTreeEditor::getCombination()
{
    return m_combination;
}

CElementVector CElementTreeEditor::getSelection()
{
    return m_selection;
}

bool CElementTreeEditor::isSelectionCommand(const std::string& name)
{
    return name == "select element" || name == "select indexed element";
}

EditCommandPtr CElementTreeEditor::makeCommand(const std::string& name)
{
    TCSI_ASSERT(m_commandFactory != nullptr);
    EditCommandPtr command = m_commandFactory->createCommand(name);
    // An unknown name comes back as null, which callers must test before using the command.
    if (command.isNull()) {
        return command;
    }
    // The command works on the combination and selection handed over here, so this must precede
    // apply() and canApply().
    command->setContext(m_combination, m_selection);
    command->setElementFactory(m_elementFactory);
    command->setErrorManager(m_errorManager);
    command->setOperandFactory(m_operandFactory);
    return command;
}

void CElementTreeEditor::adoptResult(AEditCommand& command)
{
    if (isSelectionCommand(command.getName())) {
        // Without a "NewSelection" the present selection stays as it is.
        if (const ArgumentPtr selection = command.getArgument("NewSelection"); !selection.isNull()) {
            m_selection.assign(selection->getElementVector());
        }
        return;
    }
    if (command.getName() == "reset") {
        const ArgumentPtr combination = command.getArgument("NewCombination");
        TCSI_ASSERT(!combination.isNull());
        TCSI_ASSERT(combination->getType() == CArgument::eElement);
        m_combination = combination->getElement();
        // The argument and the editor hold it.
        TCSI_ASSERT(!m_combination.isNull() && m_combination->getRefCount() >= 2);
    }
}

bool CElementTreeEditor::applyCommand(const std::string& name, const ArgumentMap& arguments, bool flag)
{
    const EditCommandPtr command = makeCommand(name);
    if (command.isNull()) {
        return false;
    }
    // The caller's arguments must be in place before apply() reads them.
    command->setArguments(arguments);
    // A failed command leaves the history alone and notifies no observer.
    if (!command->apply()) {
        return false;
    }
    if (name == "reset") {
        // The order matters: reset() empties the combination, so adopting first would lose the new
        // one. The history goes too, as its commands belong to the old tree.
        reset();
        adoptResult(*command);
    } else if (isSelectionCommand(name)) {
        adoptResult(*command);
    } else if (m_recording) {
        // A new edit ends the chance to redo: after A, B, undo of B and then C, the history holds
        // A and C, and B cannot be redone.
        m_history.clearRedo();
        m_history.addCommand(command);
    }
    notifyApplied(command.get(), flag);
    return true;
}

bool CElementTreeEditor::canApplyCommand(const std::string& name)
{
    const EditCommandPtr command = makeCommand(name);
    // The command is asked with its default arguments, so the answer does not cover arguments
    // passed later to applyCommand().
    return !command.isNull() && command->canApply();
}

bool CElementTreeEditor::canRedo()
{
    return m_recording && m_history.canRedo();
}

bool CElementTreeEditor::canUndo()
{
    return m_recording && m_history.canUndo();
}

void CElementTreeEditor::enableUndoRedo(bool on)
{
    // Switching off drops the history, since edits made while recording is off are not entered and
    // older commands would no longer match the tree.
    if (m_recording && !on) {
        m_history.clearUndo();
        m_history.clearRedo();
    }
    m_recording = on;
}

bool CElementTreeEditor::undo(bool flag)
{
    if (!m_recording) {
        return false;
    }
    const EditCommandPtr command = m_history.undo();
    if (command.isNull() || !command->undo()) {
        return false;
    }
    if (command->getName() == "reset") {
        m_combination = command->getCombination();
    } else if (isSelectionCommand(command->getName())) {
        m_selection.assign(command->getSelection());
    }
    notifyUndone(command.get(), flag);
    return true;
}

bool CElementTreeEditor::redo(bool flag)
{
    if (!m_recording) {
        return false;
    }
    const EditCommandPtr command = m_history.redo();
    // Redo applies the same command object again, with the arguments and context it already
    // carries.
    if (command.isNull() || !command->apply()) {
        return false;
    }
    adoptResult(*command);
    notifyApplied(command.get(), flag);
    return true;
}

void CElementTreeEditor::reset()
{
    m_combination = ElementPtr();
    m_history.clearUndo();
    m_history.clearRedo();
}

void CElementTreeEditor::setCombination(const ElementPtr& combination)
{
    // Setting the combination already held keeps the undo history; a different one, or null,
    // clears it.
    if (!m_combination.isNull() && m_combination.get() == combination.get()) {
        return;
    }
    // reset() also clears the combination, so the assignment has to follow it.
    reset();
    m_combination = combination;
}

void CElementTreeEditor::addObserver(IElementTreeEditorCB* observer)
{
    // Null and repeated registrations are ignored, so an observer hears of each command once.
    if (observer != nullptr && !hasObserver(observer)) {
        m_observers.push_back(observer);
    }
}

void CElementTreeEditor::removeObserver(IElementTreeEditorCB*)
{
    // As the machine: observers stay registered and must outlive the editor, which the
    // stitch-pattern manager tears down first.
}

bool CElementTreeEditor::hasObserver(IElementTreeEditorCB* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

void CElementTreeEditor::notifyApplied(AEditCommand* command, bool flag)
{
    for (IElementTreeEditorCB* observer : m_observers) {
        observer->onCommandApplied(command, flag);
    }
}

void CElementTreeEditor::notifyUndone(AEditCommand* command, bool flag)
{
    for (IElementTreeEditorCB* observer : m_observers) {
        observer->onCommandUndone(command, flag);
    }
}

} // namespace USP
