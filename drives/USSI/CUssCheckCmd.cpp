#include "drives/USSI/CUssCheckCmd.h"

#include "serialisation/SERI/AddSimple.h"

namespace USSI {

CUssCheckCmd::CUssCheckCmd(const Checked& checked) : m_checked(checked) {}

CUssCheckCmd::~CUssCheckCmd() = default;

void CUssCheckCmd::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, m_checked.attribute, m_wanted);
}

void CUssCheckCmd::doExecute()
{
    if (m_checked.lastValue() == m_wanted) {
        notifySuccessful();
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed();
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CReceiver>(*this, &m_checked.channel());
    } else {
        m_receiver->setEnabled(true);
    }
    m_listening = true;
    // A message delivered between the first look and the listening reached nobody here; its value
    // did reach the class.
    if (m_checked.lastValue() == m_wanted) {
        stopListening();
        notifySuccessful();
        return;
    }
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CUssCheckCmd::onMessageReceived(MSGI::IMessage& message)
{
    // Messages still queued from an earlier run arrive while the command does not listen.
    if (!m_listening.exchange(false)) {
        return;
    }
    stopListening();
    if (isRunning() && m_checked.valueOf(message) == m_wanted) {
        notifySuccessful();
    }
}

void CUssCheckCmd::onTimeout()
{
    stopListening();
    notifyFailed();
}

void CUssCheckCmd::onTerminate()
{
    stopListening();
}

void CUssCheckCmd::stopListening()
{
    m_listening = false;
    if (m_receiver != nullptr) {
        m_receiver->setEnabled(false);
    }
}

} // namespace USSI
