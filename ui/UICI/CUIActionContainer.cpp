#include "ui/UICI/CUIActionContainer.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace UICI {

CUIActionContainer::~CUIActionContainer()
{
    releaseActions();
}

void CUIActionContainer::addAction(IUIAction* action)
{
    TCSI_ASSERT_AT(action != nullptr, 40);
    if (std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end()) {
        return;
    }
    action->addRef();
    m_actions.push_back(action);
}

void CUIActionContainer::execute(float argument)
{
    for (IUIAction* action : m_actions) {
        action->execute(argument);
    }
}

void CUIActionContainer::destroySelf()
{
    releaseActions();
}

bool CUIActionContainer::create()
{
    IUIAction::addRef();
    return true;
}

void CUIActionContainer::terminate()
{
    IUIAction::release();
}

void CUIActionContainer::releaseActions()
{
    // The list is emptied first: a released action may be the last holder of something that
    // reaches back into this container.
    std::vector<IUIAction*> actions;
    actions.swap(m_actions);
    for (IUIAction* action : actions) {
        action->release();
    }
}

} // namespace UICI
