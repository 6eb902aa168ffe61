#include "ui/UICSrc/CUICSrcTestModeHandler.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

namespace UICSrc {

using Handler = CUICSrcApp::CTestModeHandler;

class CTestModeHandler_ROOT : public FWK::CRootState {};

// A confirmation starts the wait.
class CTestModeHandler_waiting : public FwLeafState {
public:
    CTestModeHandler_waiting(Handler& handler, FwState* parent, FwComponentState* root)
        : FwLeafState(parent, root), m_handler(handler)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        if (eventId == Handler::kToUserConfirmedEvent) {
            FWK::changeState(m_handler.getRootState(), m_handler.m_confirmed.get());
            return FwReactive::kConsumed;
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    Handler& m_handler;
};

// The 150 ms after a confirmation: a mode change of someone else ends it quietly; at its end the
// handler asks for Service/Idle.
class CTestModeHandler_confirmed : public FwLeafState {
public:
    CTestModeHandler_confirmed(Handler& handler, FwState* parent, FwComponentState* root)
        : FwLeafState(parent, root), m_handler(handler)
    {
    }
    void enterState() override
    {
        FwLeafState::enterState();
        m_handler.FwReactive::getThread()->scheduleTimeout(Handler::kTimeoutMs, Handler::kTimeoutId, &m_handler);
    }
    void exitState() override
    {
        m_handler.FwReactive::getThread()->unscheduleTimeout(Handler::kTimeoutId, &m_handler);
        FwLeafState::exitState();
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        if (eventId == Handler::kToChangeSystemModeEvent) {
            FWK::changeState(m_handler.getRootState(), m_handler.m_waiting.get());
            return FwReactive::kConsumed;
        }
        if (eventId == FwEvent::kTimeoutEventId && m_handler.getCurrentEvent() != nullptr &&
            static_cast<FwTimeoutEvent*>(m_handler.getCurrentEvent())->getTimeoutId() == Handler::kTimeoutId) {
            FWK::changeState(m_handler.getRootState(), m_handler.m_waiting.get());
            m_handler.MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender::send(CUICSrcApp::kServiceRunMode,
                                                                                         CUICSrcApp::kIdleSubMode);
            return FwReactive::kConsumed;
        }
        // A second confirmation does not restart the wait.
        return FwLeafState::takeEvent(eventId);
    }

private:
    Handler& m_handler;
};

CUICSrcApp::CTestModeHandler::CTestModeHandler(FwThread* thread) : FwReactive(thread)
{
    setDeleteOnTerminate(false);
    m_root = std::make_unique<CTestModeHandler_ROOT>();
    m_waiting = std::make_unique<CTestModeHandler_waiting>(*this, m_root.get(), m_root.get());
    m_confirmed = std::make_unique<CTestModeHandler_confirmed>(*this, m_root.get(), m_root.get());
    m_root->setDefault(m_waiting.get());
    setRootState(m_root.get());
    startBehavior();
}

CUICSrcApp::CTestModeHandler::~CTestModeHandler()
{
    if (FwReactive::getThread() != nullptr) {
        FwReactive::getThread()->unscheduleTimeout(kTimeoutId, this);
    }
    setRootState(nullptr);
}

void CUICSrcApp::CTestModeHandler::onMsgMACChangeSystemMode(MACI::CMsgMACChangeSystemMode* /*message*/)
{
    dispatchToRoot(kToChangeSystemModeEvent);
}

void CUICSrcApp::CTestModeHandler::onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* /*message*/)
{
    if (!m_armed) {
        return;
    }
    dispatchToRoot(kToUserConfirmedEvent);
}

bool CUICSrcApp::CTestModeHandler::isWaitingForModeChange() const
{
    return getRootState() != nullptr && getRootState()->getActiveLeaf() == m_confirmed.get();
}

} // namespace UICSrc
