/*
 * Keeps the last reported test state and passes set values on as bus commands. A command does not
 * touch m_state: it goes out through sendCommand, and only a later response changes the state and
 * tells the observers. Ending runs in two stages, terminate giving up the reference and
 * destroySelf ending the statechart.
 */
#include "ui/UICSrc/CUICSrcModelState.h"

#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICSrc {

CUICSrcModelState::CUICSrcModelState(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread) {}

bool CUICSrcModelState::create()
{
    UIF::CUIFValueModel::addRef();
    return UICI::IUIReactiveAndMsgHandler::create();
}

void CUICSrcModelState::terminate()
{
    // The base's terminate step is not called here; it follows from destroySelf once the last
    // reference is gone, so a screen that still holds the model delays it.
    UIF::CUIFValueModel::release();
}

void CUICSrcModelState::destroySelf()
{
    UICI::IUIReactive::terminate();
}

void CUICSrcModelState::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(MSBI::CMsgSrcResponse::kId, true);
    handle.reset();
}

void CUICSrcModelState::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void CUICSrcModelState::onMsgSrcResponse(const MSBI::CMsgSrcResponse& message)
{
    m_state = message.getResponse();
    // Observers are told on every response, also when the state is the same as before.
    notifyObservers();
}

void CUICSrcModelState::resetState()
{
    m_state = kNotYetStarted;
    notifyObservers();
}

void CUICSrcModelState::sendCommand(std::int32_t command)
{
    UICUtil::sendBusMsg(new MSBI::CMsgSrcCommand(command));
}

} // namespace UICSrc
