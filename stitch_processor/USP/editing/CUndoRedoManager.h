#pragma once
// The undo and redo lists of the element-tree editor, without a size limit: the most recently
// applied command last on the undo list, the most recently undone last on the redo list.
// Thread: the sewing controller's. Held by value by the editor.
#include "stitch_processor/USP/editing/AEditCommand.h"

#include <list>

namespace USP {

class CUndoRedoManager {
public:
    CUndoRedoManager() = default;
    // Empties the undo list, then the redo list.
    virtual ~CUndoRedoManager();
    CUndoRedoManager(const CUndoRedoManager&) = delete;
    CUndoRedoManager& operator=(const CUndoRedoManager&) = delete;

    virtual bool canRedo() const { return !m_redo.empty(); }
    virtual bool canUndo() const { return !m_undo.empty(); }
    // Moves the last command of the redo list to the undo list and answers it; null when empty.
    virtual EditCommandPtr redo();
    // Moves the last command of the undo list to the redo list and answers it; null when empty.
    virtual EditCommandPtr undo();

    // Appends to the undo list; nothing for null.
    void addCommand(const EditCommandPtr& command);
    void clearRedo() { m_redo.clear(); }
    void clearUndo() { m_undo.clear(); }
    const std::list<EditCommandPtr>& getRedoList() const { return m_redo; }
    const std::list<EditCommandPtr>& getUndoList() const { return m_undo; }

private:
    std::list<EditCommandPtr> m_redo;
    std::list<EditCommandPtr> m_undo;
};

} // namespace USP
