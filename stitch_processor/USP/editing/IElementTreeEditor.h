#pragma once
// The element-tree editor as its clients (the combination suppliers, the stitch manager and the
// combination editors) hold it: the one way to change a combination. It holds the combination
// being edited and the selection, runs edit commands by name against them, keeps undo and redo
// lists while recording is on and tells its observers. Thread: the sewing controller's.
#include "stitch_processor/USP/editing/CArgument.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <string>

namespace USP {

class IElementTreeEditorCB;

class IElementTreeEditor {
public:
    virtual ~IElementTreeEditor() = default;

    // Not owned; kept once. Observers must outlive the editor.
    virtual void addObserver(IElementTreeEditorCB* observer) = 0;
    // Runs the command of the name with the arguments; false for an unknown name or a failed
    // apply (the command has reported why), which changes nothing in the editor. The flag is
    // handed on to the observers.
    virtual bool applyCommand(const std::string& name, const ArgumentMap& arguments, bool flag) = 0;
    // Whether a fresh command of the name could be applied in the present context.
    virtual bool canApplyCommand(const std::string& name) = 0;
    // Both false while recording is off.
    virtual bool canRedo() = 0;
    virtual bool canUndo() = 0;
    // Switching recording off discards the history.
    virtual void enableUndoRedo(bool on) = 0;
    virtual ElementPtr getCombination() = 0;
    virtual CElementVector getSelection() = 0;
    virtual bool redo(bool flag) = 0;
    // Does nothing: an observer stays registered (see addObserver).
    virtual void removeObserver(IElementTreeEditorCB* observer) = 0;
    // Drops the combination and the history; the selection stays.
    virtual void reset() = 0;
    // Another combination (or null) drops the history first; the same one changes nothing.
    virtual void setCombination(const ElementPtr& combination) = 0;
    virtual bool undo(bool flag) = 0;
};

} // namespace USP
