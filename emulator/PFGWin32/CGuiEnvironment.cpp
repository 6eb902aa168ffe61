#include "emulator/PFGWin32/CGuiEnvironment.h"

#include "emulator/PFGWin32/CControlMailbox.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFGWin32 {

CGuiEnvironment::CGuiEnvironment(std::uint32_t windowThreadId, CControlMailbox& mailbox)
    : m_windowThreadId(windowThreadId), m_mailbox(mailbox)
{
}

void CGuiEnvironment::onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message)
{
    const std::string& itemId = message->getItemId();
    if (!message->isOutput()) {
        // The emulator announces an output item before the input items of its id.
        TCSI_ASSERT(m_itemIds.count(itemId) == 1);
        m_mailbox.postEnableInput(itemId);
        return;
    }
    subscribe(itemId, true);
    std::unique_ptr<COperatingItemControl> control = COperatingItemControl::create(
        {itemId, message->getItemType(), message->getDescription(), message->getValue(), message->getFactor(),
         message->getRangeMin(), message->getRangeMax(), message->getUnit()});
    // The namespace refuses two output items of one id when it is prepared.
    TCSI_ASSERT(m_itemIds.insert(itemId).second);
    control->setChangeSink(this);
    m_mailbox.postCreate(std::move(control));
}

void CGuiEnvironment::onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message)
{
    // Reports come only for ids subscribed to above, after their control was posted.
    TCSI_ASSERT(m_itemIds.count(message->getItemId()) == 1);
    m_mailbox.postValue(message->getItemId(), message->getValue());
}

void CGuiEnvironment::sendChange(const std::string& itemId, double value)
{
    send(itemId, value);
}

} // namespace PFGWin32
