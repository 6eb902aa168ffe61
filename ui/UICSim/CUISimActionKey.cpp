#include "ui/UICSim/CUISimActionKey.h"

#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSBI/CMsgSimKeyReleased.h"
#include "ui/UICSim/UICSimMsgBus.h"

namespace UICSim {

CUISimActionKey::CUISimActionKey(std::uint16_t keyCode, bool pressed) : m_keyCode(keyCode), m_pressed(pressed) {}

void CUISimActionKey::run(UIF::CUIFWidget*, std::int16_t, std::int16_t)
{
    if (isSensingKey(m_keyCode)) {
        send("SCKeySenseActive", m_pressed ? 1.0 : 0.0);
    }
    if (m_pressed) {
        postOnBus(new MSBI::CMsgSimKeyPressed(m_keyCode));
    } else {
        postOnBus(new MSBI::CMsgSimKeyReleased(m_keyCode));
    }
}

bool CUISimActionKey::isSensingKey(std::uint16_t keyCode)
{
    return keyCode >= 3 && keyCode <= 10 && keyCode != 4 && keyCode != 8;
}

} // namespace UICSim
