#include "stitch_processor/USP/editing/CUndoRedoManager.h"

namespace USP {

namespace {

// Moves the last command of one list to the end of the other; null when the first is empty.
EditCommandPtr moveLastCommand(std::list<EditCommandPtr>& from, std::list<EditCommandPtr>& to)
{
    if (from.empty()) {
        return EditCommandPtr();
    }
    EditCommandPtr command = from.back();
    from.pop_back();
    to.push_back(command);
    return command;
}

} // namespace

CUndoRedoManager::~CUndoRedoManager()
{
    clearUndo();
    clearRedo();
}

EditCommandPtr CUndoRedoManager::redo()
{
    return moveLastCommand(m_redo, m_undo);
}

EditCommandPtr CUndoRedoManager::undo()
{
    return moveLastCommand(m_undo, m_redo);
}

void CUndoRedoManager::addCommand(const EditCommandPtr& command)
{
    if (!command.isNull()) {
        m_undo.push_back(command);
    }
}

} // namespace USP
