#pragma once
// What a reset to factory settings covers, as a three-way choice (0 the sewing settings, scope 8;
// 1 the general machine, embroidery and audio settings, scope 4; 2 both, scope 12), and the action
// that performs the reset for the chosen scope. With an extra action, the bound action runs the
// extra action first and then the reset, and a scope follower hears every new scope (the setup
// screens delete the personal sewing programs before a reset that way).
// Life: counted; the thing tree's reference is held from create to terminate. The model holds one
// reference on the extra action and on the reset action and owns the action container.
// Thread: the UI thread.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace PARI {
class IAppScope;
}

namespace UICI {
class CUIActionContainer;
class IUIAction;
} // namespace UICI

namespace UICUtil {

class CUIActionParamResetAllToFactory;

class CUIModelResetToFactory : public UICI::IUIThing, public UIF::CUIFValueModel {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    static constexpr std::int32_t kScopeGeneral = 4;
    static constexpr std::int32_t kScopeSewing = 8;
    static constexpr std::int32_t kScopeBoth = 12;

    // The extra action (may be null) is counted; the scope follower is kept only with an extra
    // action and must outlive the model.
    CUIModelResetToFactory(std::int32_t scope, UICI::IUIAction* extraAction, PARI::IAppScope* scopeFollower);
    ~CUIModelResetToFactory() override;

    // Makes the reset action and the action to bind; runs the create step of the children.
    bool create() override;
    // Terminates the children and the action container, then drops the tree's reference.
    void terminate() override;

    // The action for the confirming button; null before create.
    UICI::IUIAction* getAction() const { return m_action; }
    std::int32_t getScope() const { return m_scope; }

    float getDefaultValue() override { return -1.0f; }
    float getMinimum() override { return 0.0f; }
    float getMaximum() override { return 2.0f; }
    float getValue() override;
    // 0 selects scope 8, 1 scope 4, anything else 12; tells the reset action and the follower and
    // notifies. Valid after create.
    void setValue(float value) override;

private:
    std::int32_t m_scope;
    UICI::IUIAction* m_extraAction = nullptr;
    UICI::CUIActionContainer* m_actionContainer = nullptr;
    PARI::IAppScope* m_scopeFollower = nullptr;
    UICI::IUIAction* m_action = nullptr;
    CUIActionParamResetAllToFactory* m_resetAction = nullptr;
};

} // namespace UICUtil
