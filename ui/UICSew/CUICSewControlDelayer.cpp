#include "ui/UICSew/CUICSewControlDelayer.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/UICSewEvents.h"

namespace UICSew {

class CDriveStartDelayer_ROOT : public FWK::CRootState {};

// evUICSewEscape: to started.
class CDriveStartDelayer_stopped : public FwLeafState {
public:
    CDriveStartDelayer_stopped(CUICSewControl::CDriveStartDelayer& delayer, FwState* parent, FwComponentState* root)
        : FwLeafState(parent, root), m_delayer(delayer)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override;

private:
    CUICSewControl::CDriveStartDelayer& m_delayer;
};

// The delay runs from the entry; its end tells the controller on the way back to stopped.
class CDriveStartDelayer_started : public FwLeafState {
public:
    CDriveStartDelayer_started(CUICSewControl::CDriveStartDelayer& delayer, FwState* parent, FwComponentState* root)
        : FwLeafState(parent, root), m_delayer(delayer)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override;
    void enterState() override;
    void exitState() override;

private:
    CUICSewControl::CDriveStartDelayer& m_delayer;
};

std::int32_t CDriveStartDelayer_stopped::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICSewEscape::kId) {
        m_delayer.changeTo(m_delayer.m_started.get());
        return FwReactive::kConsumed;
    }
    // Any other event is ignored.
    return FwLeafState::takeEvent(eventId);
}

void CDriveStartDelayer_started::enterState()
{
    FwLeafState::enterState();
    m_delayer.getThread()->scheduleTimeout(CUICSewControl::kDriveStartDelayMs,
                                           CUICSewControl::CDriveStartDelayer::kTimeoutId, &m_delayer);
}

void CDriveStartDelayer_started::exitState()
{
    m_delayer.getThread()->unscheduleTimeout(CUICSewControl::CDriveStartDelayer::kTimeoutId, &m_delayer);
    FwLeafState::exitState();
}

std::int32_t CDriveStartDelayer_started::takeEvent(std::int32_t eventId)
{
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(m_delayer.getCurrentEvent())->getTimeoutId() ==
            CUICSewControl::CDriveStartDelayer::kTimeoutId) {
        exitState();
        getParent()->changeSubState(nullptr);
        m_delayer.getControl()->onDriveStartDelayElapsed();
        m_delayer.m_stopped->enterDefault();
        return FwReactive::kConsumed;
    }
    // A start while the delay runs does not restart it.
    return FwLeafState::takeEvent(eventId);
}

CUICSewControl::CDriveStartDelayer::CDriveStartDelayer(CUICSewControl* control, FwThread* thread)
    : FwReactive(thread), m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    setDeleteOnTerminate(false);
    m_root = std::make_unique<CDriveStartDelayer_ROOT>();
    m_stopped = std::make_unique<CDriveStartDelayer_stopped>(*this, m_root.get(), m_root.get());
    m_started = std::make_unique<CDriveStartDelayer_started>(*this, m_root.get(), m_root.get());
    m_root->setDefault(m_stopped.get());
    setRootState(m_root.get());
    startBehavior();
}

CUICSewControl::CDriveStartDelayer::~CDriveStartDelayer()
{
    if (getThread() != nullptr) {
        getThread()->unscheduleTimeout(kTimeoutId, this);
    }
    setRootState(nullptr);
}

void CUICSewControl::CDriveStartDelayer::start()
{
    if (!send(new evUICSewEscape)) {
        TCSI::assertionFailed("CUICSewControl", __LINE__);
    }
}

bool CUICSewControl::CDriveStartDelayer::startBehavior()
{
    return FwReactive::startBehavior();
}

bool CUICSewControl::CDriveStartDelayer::isRunning() const
{
    return getRootState() != nullptr && getRootState()->getActiveLeaf() == m_started.get();
}

void CUICSewControl::CDriveStartDelayer::changeTo(FwState* state)
{
    FWK::changeState(getRootState(), state);
}

} // namespace UICSew
