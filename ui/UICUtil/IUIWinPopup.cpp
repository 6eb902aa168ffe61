#include "ui/UICUtil/IUIWinPopup.h"

#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICUtil {

IUIWinPopup::IUIWinPopup(bool mayOpenWhileCircuitActive) : m_mayOpenWhileCircuitActive(mayOpenWhileCircuitActive)
{
    UICI::IUIAction::addRef();
}

IUIWinPopup::~IUIWinPopup() = default;

void IUIWinPopup::open(GkThing* parent)
{
    if (isOpen() || !isAllowed()) {
        return;
    }
    if (parent == nullptr) {
        g_trace.line(TCSI::kTraceError, "IUIWinPopup: no screen to open the pop-up in");
        return;
    }
    openContentIn(parent);
}

void IUIWinPopup::execute(float)
{
    // Running it again while it is open shows it afresh: closed, then opened with new content.
    close();
    open(popupParent());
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
