#include "ui/UICSim/CUISimModelKeyLED.h"

namespace UICSim {

CUISimModelKeyLED::CUISimModelKeyLED(std::int32_t ledId) : m_ledId(ledId) {}

bool CUISimModelKeyLED::isSelected()
{
    return m_lit;
}

void CUISimModelKeyLED::onMsgKICActivateLED(KICI::CMsgKICActivateLED* message)
{
    if (message->getLEDID() != m_ledId) {
        return;
    }
    m_lit = message->isActivate();
    notifyObservers();
}

} // namespace UICSim
