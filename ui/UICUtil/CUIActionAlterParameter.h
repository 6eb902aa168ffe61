#pragma once
// The base of the actions that ask for a new value of one parameter: the parameter id, a fixed
// value or the value the widget passes, an enabled flag that follows the life cycle of the owner
// (enabled from construction until create, then between initialize and deInitialize), and the
// value as a parameter of the id's dictionary type.
// Life: counted; the thing tree's reference is held from create to terminate.
// Thread: the UI thread.
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICUtil {

class CUIActionAlterParameter : public UICI::IUIAction, public UICI::IUIThing {
public:
    ~CUIActionAlterParameter() override = default;

    // Disables the action and holds one reference on it.
    bool create() override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool resolveRelations() override { return true; }
    void terminate() override;

    // A new parameter of the id whose DEFAULT layer holds the value as the dictionary type: bool
    // (value > 0), long (truncated toward zero) or float; no limits. Any other type is a
    // programming error (assertion).
    PARI::ParameterConstPtr makeParameter(float value) const;

    bool isEnabled() const { return m_enabled; }
    std::int32_t getParameterId() const { return m_parameterId; }
    // The value to apply: the argument when the action takes it, else the fixed value.
    float valueFor(float argument) const { return m_takesArgument ? argument : m_fixedValue; }

protected:
    // Applies the argument of execute.
    explicit CUIActionAlterParameter(std::int32_t parameterId);
    // Applies the fixed value whatever the argument.
    CUIActionAlterParameter(std::int32_t parameterId, float fixedValue);

private:
    bool m_enabled = true;
    std::int32_t m_parameterId;
    float m_fixedValue = 0.0F;
    bool m_takesArgument = true;
};

} // namespace UICUtil
