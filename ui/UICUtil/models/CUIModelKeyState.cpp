#include "ui/UICUtil/models/CUIModelKeyState.h"

#include "io/VFM/CKeyCodeHandler.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/CKeyCodeMapEntry.h"

namespace UICUtil {

CUIModelKeyState::CUIModelKeyState(std::uint16_t keyCode) : m_keyCode(keyCode)
{
    setRegistered(true);
}

CUIModelKeyState::CUIModelKeyState(int virtualFunctionCode)
{
    const VFM::CKeyCodeMapEntry* entry =
        VFM::CKeyCodeMap::getInstance().findEntry(static_cast<std::uint16_t>(virtualFunctionCode));
    if (entry != nullptr && !entry->getKeyCodes().empty()) {
        m_keyCode = entry->getKeyCodes().front();
        setRegistered(true);
    }
}

CUIModelKeyState::~CUIModelKeyState()
{
    setRegistered(false);
}

void CUIModelKeyState::setRegistered(bool registered)
{
    registerKeyCode(m_keyCode, registered, false);
    m_registered = registered;
}

void CUIModelKeyState::onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message)
{
    if (message->getKeyCode() != m_keyCode) {
        return;
    }
    m_pressed = message->isKeyPressed();
    VFM::CKeyCodeHandler::requestAudioFeedback(m_pressed);
    notifyObservers();
}

CUIModelKeyState* CUIModelKeyState::CUIModelKeyStateFactory::createKeyStateModel(std::uint16_t keyCode)
{
    return new CUIModelKeyState(keyCode);
}

CUIModelKeyState* CUIModelKeyState::CUIModelKeyStateFactory::createFunctionKeyStateModel(int virtualFunctionCode)
{
    return new CUIModelKeyState(virtualFunctionCode);
}

void CUIModelKeyState::CUIModelKeyStateFactory::terminate()
{
    delete this;
}

bool CUIModelKeyState::CUIModelKeyStateFactory::startOnThread(FwThread* thread)
{
    m_thread = thread;
    return thread != nullptr;
}

} // namespace UICUtil
