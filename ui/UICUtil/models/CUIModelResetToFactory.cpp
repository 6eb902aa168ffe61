/*
 * Maps a three-way choice to a reset scope and keeps the reset action in step with it. The
 * constructor puts the extra action into a container, create adds the reset action behind it and
 * picks what getAction returns, and setValue passes each new scope on. Without an extra action
 * there is no container, and the reset action is bound directly.
 */
#include "ui/UICUtil/models/CUIModelResetToFactory.h"

#include "ui/UICUtil/CUIActionParamResetAllToFactory.h"
#include "ui/UICI/CUIActionContainer.h"
#include "ui/UICI/CUIThingContainer.h"

#include "parameters/PARI/IAppScope.h"

#include <cmath>

namespace UICUtil {

CUIModelResetToFactory::CUIModelResetToFactory(std::int32_t scope, UICI::IUIAction* extraAction,
                                               PARI::IAppScope* scopeFollower)
    : m_scope(scope)
{
    if (extraAction == nullptr) {
        return;
    }
    m_extraAction = extraAction;
    m_extraAction->addRef();
    m_actionContainer = new UICI::CUIActionContainer();
    m_actionContainer->addAction(extraAction);
    m_scopeFollower = scopeFollower;
}

CUIModelResetToFactory::~CUIModelResetToFactory()
{
    // The container is not deleted by its count: it is ours. It releases the actions it holds.
    delete m_actionContainer;
    if (m_resetAction != nullptr) {
        m_resetAction->release();
    }
    if (m_extraAction != nullptr) {
        m_extraAction->release();
    }
}

bool CUIModelResetToFactory::create()
{
    UIF::CUIFValueModel::addRef();
    m_resetAction = new CUIActionParamResetAllToFactory(m_scope);
    m_resetAction->addRef();
    // setValue reports only later choices, so the follower is given the starting scope here.
    if (m_scopeFollower != nullptr) {
        m_scopeFollower->setScope(m_scope);
    }
    bool ok = true;
    if (m_actionContainer != nullptr) {
        m_actionContainer->addAction(m_resetAction);
        ok = m_actionContainer->create();
        m_action = m_actionContainer;
    } else {
        m_action = m_resetAction;
    }
    // The reset action must be in the thing container before the base create runs, which creates
    // the children.
    getThingContainer()->addThing(m_resetAction);
    // The base create stands on the left so that it runs even when the container failed.
    return UICI::IUIThing::create() && ok;
}

void CUIModelResetToFactory::terminate()
{
    UICI::IUIThing::terminate();
    // The container and the reset action go before the tree's reference: its release may end
    // the model.
    if (m_actionContainer != nullptr) {
        m_actionContainer->terminate();
    } else if (m_resetAction != nullptr) {
        m_resetAction->release();
        // Cleared so that the destructor does not release it a second time. With a container, the
        // reference is kept until the destructor.
        m_resetAction = nullptr;
    }
    m_action = nullptr;
    UIF::CUIFValueModel::release();
}

float CUIModelResetToFactory::getValue()
{
    if (m_scope == kScopeGeneral) {
        return 1.0f;
    }
    if (m_scope == kScopeSewing) {
        return 0.0f;
    }
    return 2.0f;
}

void CUIModelResetToFactory::setValue(float value)
{
    // The fraction is dropped: 1.9 selects scope 4 and -0.5 selects scope 8, while -1 or 7 selects
    // 12, which getValue reports as 2.
    const float choice = std::trunc(value);
    m_scope = choice == 0.0f ? kScopeSewing : (choice == 1.0f ? kScopeGeneral : kScopeBoth);
    if (m_resetAction != nullptr) {
        m_resetAction->setScope(m_scope);
    }
    if (m_scopeFollower != nullptr) {
        m_scopeFollower->setScope(m_scope);
    }
    notifyObservers();
}

} // namespace UICUtil
