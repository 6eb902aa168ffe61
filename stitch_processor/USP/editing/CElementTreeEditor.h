#pragma once
// The element-tree editor (see IElementTreeEditor): runs the edit commands that the command
// factory makes by name on the combination it holds and its selection, adopts the selection that
// the selection commands compute and the combination that "reset" makes, and keeps the other
// commands on its undo list while recording is on. The stitch-pattern manager gives it the
// command factory, the element factory, the operand factory and the error manager (none owned).
// One instance per process. Thread: the sewing controller's; no locks. Observers are called
// synchronously from applyCommand, undo and redo.
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/editing/CUndoRedoManager.h"
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"

#include <string>
#include <vector>

namespace USP {

class IEditCommandFactory;
class IElementFactory;
class IErrorManager;
class IOperandFactory;

class CElementTreeEditor : public IElementTreeEditor, public CUspService<CElementTreeEditor> {
public:
    ~CElementTreeEditor() override;

    void addObserver(IElementTreeEditorCB* observer) override;
    bool applyCommand(const std::string& name, const ArgumentMap& arguments, bool flag) override;
    bool canApplyCommand(const std::string& name) override;
    bool canRedo() override;
    bool canUndo() override;
    void enableUndoRedo(bool on) override;
    ElementPtr getCombination() override;
    CElementVector getSelection() override;
    bool redo(bool flag) override;
    void removeObserver(IElementTreeEditorCB* observer) override;
    void reset() override;
    void setCombination(const ElementPtr& combination) override;
    bool undo(bool flag) override;
    virtual bool hasObserver(IElementTreeEditorCB* observer) const;
    virtual void notifyApplied(AEditCommand* command, bool flag);
    virtual void notifyUndone(AEditCommand* command, bool flag);

    void setErrorManager(IErrorManager* manager) { m_errorManager = manager; }
    IErrorManager* getErrorManager() const { return m_errorManager; }
    void setElementFactory(IElementFactory* factory) { m_elementFactory = factory; }
    IElementFactory* getElementFactory() const { return m_elementFactory; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }
    void setEditCommandFactory(IEditCommandFactory* factory) { m_commandFactory = factory; }
    IEditCommandFactory* getEditCommandFactory() const { return m_commandFactory; }
    // The history, for inspection.
    const CUndoRedoManager& getUndoRedoManager() const { return m_history; }

private:
    friend class CUspService<CElementTreeEditor>;
    CElementTreeEditor() = default;

    // A new command of the name with the editor's context and services; null for an unknown
    // name. A missing command factory is a programming error (stops).
    EditCommandPtr makeCommand(const std::string& name);
    // After a successful apply or redo: the selection or the combination the command reports.
    void adoptResult(AEditCommand& command);
    static bool isSelectionCommand(const std::string& name);

    CElementVector m_selection;
    bool m_recording = false;
    CUndoRedoManager m_history;
    ElementPtr m_combination;
    IEditCommandFactory* m_commandFactory = nullptr;
    std::vector<IElementTreeEditorCB*> m_observers;
    IElementFactory* m_elementFactory = nullptr;
    IErrorManager* m_errorManager = nullptr;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
