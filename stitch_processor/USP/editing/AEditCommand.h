#pragma once
// The base of the element-tree editor's edit commands: a registered name, a map of named and
// typed arguments (the declared ones with their defaults, the context the editor gives, and
// what apply records for undo), and the services the editor hands over (none owned). A concrete
// command declares its arguments in its constructor and holds its precondition in checkState.
// Thread: the sewing controller's; shared through EditCommandPtr.
#include "framework/MMU/CRefCounted.h"
#include "stitch_processor/USP/editing/CArgument.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <string>

namespace USP {

class AEditCommand;
class IElementFactory;
class IErrorManager;

using EditCommandPtr = MMU::CRcPtr<AEditCommand>;

class AEditCommand : public MMU::CRefCounted {
public:
    // The codes the commands report through the error manager.
    static constexpr std::int32_t kErrorInvalidState = 4;
    static constexpr std::int32_t kErrorInvalidArguments = 5;
    static constexpr std::int32_t kErrorFailed = 6;

    ~AEditCommand() override;
    AEditCommand(const AEditCommand&) = delete;
    AEditCommand& operator=(const AEditCommand&) = delete;

    // Performs the change and records what undo needs; true on success.
    virtual bool apply() = 0;
    virtual bool canApply() = 0;
    virtual bool canUndo() = 0;
    // A new command of the same class: its declared arguments at their defaults and this
    // command's context; nothing else is copied.
    virtual EditCommandPtr clone() const = 0;
    // Takes the change back from what apply recorded.
    virtual bool undo() = 0;

    const std::string& getName() const { return m_name; }
    // Null when the map has no entry of the name.
    ArgumentPtr getArgument(const std::string& name) const;
    bool hasArgument(const std::string& name) const;
    // Replaces an entry of the same name; nothing for null.
    void addArgument(const ArgumentPtr& argument);
    // Shares the given map's argument for every name the command knows already; other names are
    // ignored, and names the map lacks keep their value. No kind is checked here.
    void setArguments(const ArgumentMap& arguments);
    const ArgumentMap& getArguments() const { return m_arguments; }
    // "Combination" (element) and "Selection" (a copy of the vector).
    void setContext(const ElementPtr& combination, const CElementVector& selection);
    // Null without a "Combination" argument.
    ElementPtr getCombination() const;
    // The "Selection" vector, or a shared empty one when the command has none.
    const CElementVector& getSelection() const;

    void setElementFactory(IElementFactory* factory) { m_elementFactory = factory; }
    void setErrorManager(IErrorManager* manager) { m_errorManager = manager; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }

protected:
    explicit AEditCommand(const std::string& name);

    // The clone of a concrete class.
    template <class Command>
    EditCommandPtr cloneAs() const
    {
        return withMyContext(EditCommandPtr(new Command));
    }
    // Gives the copy this command's context; answers it.
    EditCommandPtr withMyContext(const EditCommandPtr& copy) const;

    // Adds or replaces the argument of the name with a new one of the value.
    template <class Value>
    void record(const std::string& name, const Value& value)
    {
        addArgument(ArgumentPtr(new CArgument(name, value)));
    }

    // Whether the command has the argument and it is of the kind.
    bool hasArgumentOfType(const std::string& name, CArgument::EType type) const;
    // Element 0 of the selection; null for an empty selection.
    AElement* getSelectedElement() const;
    // The combination is present and exactly one element is selected.
    bool hasCombinationAndOneSelected() const;
    // The combination is present, the selection is not empty and of one level.
    bool hasCombinationAndHomogeneousSelection() const;
    // Reports the code with the info text to the error manager (traced when there is none).
    void reportError(std::int32_t code, const std::string& info) const;
    // Tells the combination's reference operands of the insertion at, or removal from, the
    // position and resolves them again; both are asked whatever the first answers. A failure is
    // traced and answered false; the tree stays as it is.
    bool adjustReferences(const CElementPointer& position, bool inserted) const;
    // Puts the property recorded as "OldProperty" back into the element's own set, when there is
    // one, and invalidates the element: the undo of the property commands.
    void restoreOldProperty(AElement& element) const;
    // Clears the element's up-to-date flag: its derived data are computed again at its next
    // update.
    static void invalidate(AElement* element);

    IElementFactory* m_elementFactory = nullptr;
    IErrorManager* m_errorManager = nullptr;
    IOperandFactory* m_operandFactory = nullptr;

private:
    ArgumentMap m_arguments;
    const std::string m_name;
};

} // namespace USP
