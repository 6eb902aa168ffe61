#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <algorithm>
#include <string>

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSImmediatelyBeforeStart, 8)

namespace {

// "Confirmed by <receiver>" or "Denied by <receiver>", when the channel traces at Info.
void traceAnswer(const char* answer, const MSGI::IMsgReceiver& receiver)
{
    TCSI::CTraceObservable& observable = CMsgUMSImmediatelyBeforeStart::getClassChannel().getObservable();
    if (observable.isEnabled(TCSI::kTraceInfo)) {
        const std::string text = answer + receiver.getName();
        observable.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut, text.c_str());
    }
}

} // namespace

void CMsgUMSImmediatelyBeforeStart::serialize(SERI::ISerContext&) {}

CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager& CMsgUMSImmediatelyBeforeStart::getManager()
{
    // Never deleted: receivers of static owners may deactivate while the program ends.
    static CImmediatelyBeforeStartManager* manager = new CImmediatelyBeforeStartManager();
    return *manager;
}

bool CMsgUMSImmediatelyBeforeStart::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    getManager().openRequest();
    return IMessage::deliver(receivers, key);
}

// ---- Manager ---------------------------------------------------------------------------------

CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::~CImmediatelyBeforeStartManager() = default;

void CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::openRequest()
{
    if (m_receivers.empty()) {
        m_open = false;
        CMsgUMSImmediatelyBeforeStartOkSender::send();
        return;
    }
    m_open = true;
    for (auto& entry : m_receivers) {
        entry->m_pending = true;
    }
}

void CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::add(CMsgUMSImmediatelyBeforeStartReceiver* receiver)
{
    const bool known = std::any_of(m_receivers.begin(), m_receivers.end(),
                                   [receiver](const auto& entry) { return entry->m_receiver == receiver; });
    if (!known) {
        m_receivers.push_back(std::make_unique<CImmediatelyBeforeStartReceiver>(receiver));
    }
}

void CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::remove(
    CMsgUMSImmediatelyBeforeStartReceiver* receiver)
{
    std::erase_if(m_receivers, [receiver](const auto& entry) { return entry->m_receiver == receiver; });
}

void CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::confirm(
    CMsgUMSImmediatelyBeforeStartReceiver* receiver)
{
    bool pending = false;
    for (auto& entry : m_receivers) {
        if (entry->m_receiver == receiver) {
            entry->m_pending = false;
        }
        pending = pending || entry->m_pending;
    }
    // Only a request still open is answered: after a denial (or an Ok) a late yes must not turn
    // the refused start into an Ok, which the drive would take as the answer to its next request.
    if (m_open && !pending) {
        m_open = false;
        CMsgUMSImmediatelyBeforeStartOkSender::send();
    }
}

void CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager::deny()
{
    m_open = false;
    for (auto& entry : m_receivers) {
        entry->m_pending = false;
    }
    CMsgUMSImmediatelyBeforeStartFailedSender::send();
}

// ---- Sender and receiver ---------------------------------------------------------------------

std::uint32_t CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender::send()
{
    return MSGI::IMsgSender::send(new CMsgUMSImmediatelyBeforeStart());
}

CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver::CMsgUMSImmediatelyBeforeStartReceiver()
    : MSGI::IMsgReceiver(&CMsgUMSImmediatelyBeforeStart::getClassChannel())
{
    deactivate();
}

void CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver::activate()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    getClassChannel().addReceiver(this);
    getManager().add(this);
}

void CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver::deactivate()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    getClassChannel().removeReceiver(this);
    getManager().remove(this);
}

void CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver::confirm()
{
    traceAnswer("Confirmed by ", *this);
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    getManager().confirm(this);
}

void CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver::deny()
{
    traceAnswer("Denied by ", *this);
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    getManager().deny();
}

} // namespace UMSI
