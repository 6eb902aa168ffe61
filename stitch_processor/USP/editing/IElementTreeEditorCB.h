#pragma once
// The observer of the element-tree editor: told of every applied (also redone) and undone
// command, synchronously on the editor's thread, the sewing controller's. The flag is the
// caller's, handed on unchanged.
namespace USP {

class AEditCommand;

class IElementTreeEditorCB {
public:
    virtual ~IElementTreeEditorCB() = default;
    virtual void onCommandApplied(AEditCommand* command, bool flag) = 0;
    virtual void onCommandUndone(AEditCommand* command, bool flag) = 0;
};

} // namespace USP
