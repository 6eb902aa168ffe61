#include "ui/UICUtil/IUIWinPopup.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICUtil {

IUIWinPopup::IUIWinPopup(bool mayOpenWhileCircuitActive) : m_mayOpenWhileCircuitActive(mayOpenWhileCircuitActive)
{
    UICI::IUIAction::addRef();
}

IUIWinPopup::~IUIWinPopup() = default;

void IUIWinPopup::open(GkThing* parent)
{
    if (m_open || !isAllowed()) {
        return;
    }
    if (parent == nullptr) {
        trace(TCSI::kTraceError, "IUIWinPopup: no screen to open the pop-up in");
        return;
    }
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void IUIWinPopup::close()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

void IUIWinPopup::execute(float)
{
    if (m_open) {
        close();
    } else {
        open(popupParent());
    }
}

void IUIWinPopup::dispose()
{
    close();
    UICI::IUIAction::release();
}

void IUIWinPopup::onMsgUSSSet(USSI::CMsgUSSSet* message)
{
    if (message->getActivate()) {
        m_circuitActive = true;
        if (!isAllowed()) {
            close();
        }
    } else {
        m_circuitActive = false;
    }
}

} // namespace UICUtil
