/*
 * Shares ownership of the wrapped action from construction to destruction and forwards each run
 * with the sender alone.
 */
#include "ui/UIF/actions/CUIFActionPosToActionCB.h"

#include "ui/UIF/actions/IUIFActionCB.h"

namespace UIF {

CUIFActionPosToActionCB::CUIFActionPosToActionCB(IUIFActionCB* action) : m_action(action)
{
    if (m_action != nullptr) {
        // Keeps the action alive when its other holders release it.
        m_action->addRef();
    }
}

CUIFActionPosToActionCB::~CUIFActionPosToActionCB()
{
    if (m_action != nullptr) {
        m_action->release();
    }
}

void CUIFActionPosToActionCB::run(CUIFWidget* sender, std::int16_t /*x*/, std::int16_t /*y*/)
{
    if (m_action != nullptr) {
        m_action->run(sender);
    }
}

} // namespace UIF
