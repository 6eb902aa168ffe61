#include "drives/UMSI/CCmdUMSMoveToWindow.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/MSGI/IMsgChannel.h"

namespace UMSI {

void CCmdUMSMoveToWindow::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSMoveToWindow>);
}

CCmdUMSMoveToWindow::CCmdUMSMoveToWindow() = default;

CCmdUMSMoveToWindow::~CCmdUMSMoveToWindow() = default;

void CCmdUMSMoveToWindow::serialize(SERI::ISerContext& context)
{
    m_order.serialize(context);
}

void CCmdUMSMoveToWindow::doExecute()
{
    if (!m_order.isKnownTarget()) {
        notifyFailed();
        return;
    }
    if (!m_receiver) {
        m_receiver = std::make_unique<CMoveToWindowReceiver>(*this);
    }
    CMsgUMSResult::getClassChannel().addReceiver(m_receiver.get());
    m_moveId = send(m_order.windowName, m_order.softStop, m_order.direction, m_order.rotations, m_order.speed);
    if (const std::int32_t timeoutMs = m_order.takeTimeout(); timeoutMs > 0) {
        startTimeout(timeoutMs);
    }
}

void CCmdUMSMoveToWindow::onResult(std::int32_t id, std::int32_t state)
{
    if (!isRunning() || static_cast<std::uint32_t>(id) != m_moveId || (state != 0 && state != -1)) {
        return;
    }
    CMsgUMSResult::getClassChannel().removeReceiver(m_receiver.get());
    if (state == 0) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdUMSMoveToWindow::onTimeout()
{
    CMsgUMSResult::getClassChannel().removeReceiver(m_receiver.get());
    if (isRunning()) {
        notifyFailed();
    }
}

void CCmdUMSMoveToWindow::CMoveToWindowReceiver::onMsgUMSResult(CMsgUMSResult* message)
{
    m_command.onResult(message->getId(), message->getState());
}

} // namespace UMSI
