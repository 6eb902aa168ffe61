#include "machine/ASL/CMode.h"

#include "framework/statecharts/FwStateMachine.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASLMsgBusClient.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/IModeCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

// ROOT over four leaves, modeChanging by default. Every event a leaf does not take goes to ROOT,
// which drops it.
class CMode::CStatechart {
public:
    explicit CStatechart(CMode* owner)
        : modeChanging(owner, &root, &root, {&CMode::onEvent}),
          stitchRegulatorMode(owner, &root, &root, {&CMode::onEvent}),
          testZrlSensorMode(owner, &root, &root, {&CMode::onEvent}), terminationPrepared(owner, &root, &root, {})
    {
        root.setDefault(&modeChanging);
    }

    FWK::CRootState root;
    FWK::CLeaf<CMode> modeChanging;
    FWK::CLeaf<CMode> stitchRegulatorMode;
    FWK::CLeaf<CMode> testZrlSensorMode;
    FWK::CLeaf<CMode> terminationPrepared;
    const FWK::CTransition<CMode> table[8] = {
        {&modeChanging, evASLDoEnterStitchRegulatorMode::kId, nullptr, &CMode::enterStitchRegulatorMode,
         &stitchRegulatorMode},
        {&modeChanging, evASLTestZrlSensor::kId, nullptr, &CMode::enterTestSensorMode, &testZrlSensorMode},
        {&modeChanging, evASLDoPrepareTerminate::kId, nullptr, nullptr, &terminationPrepared},
        {&modeChanging, evASLGetMode::kId, nullptr, &CMode::answerModeChanging},
        {&stitchRegulatorMode, evASLDoPrepareModeChange::kId, nullptr, &CMode::leaveMode, &modeChanging},
        {&stitchRegulatorMode, evASLGetMode::kId, nullptr, &CMode::answerStitchRegulatorMode},
        {&testZrlSensorMode, evASLDoPrepareModeChange::kId, nullptr, &CMode::leaveMode, &modeChanging},
        {&testZrlSensorMode, evASLGetMode::kId, nullptr, &CMode::answerTestZrlSensorMode},
    };
};

CMode::CMode(FwThread* thread) : FwReactive(thread), m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(thread != nullptr);
    setRootState(&m_statechart->root);
}

CMode::~CMode()
{
    setRootState(nullptr);
}

CMode::State CMode::getState() const
{
    const FwState* active = m_statechart->root.getActiveLeaf();
    if (active == &m_statechart->stitchRegulatorMode) {
        return State::stitchRegulatorMode;
    }
    if (active == &m_statechart->testZrlSensorMode) {
        return State::testZrlSensorMode;
    }
    return active == &m_statechart->terminationPrepared ? State::terminationPrepared : State::modeChanging;
}

bool CMode::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    const bool started = FwReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceInfo, "CMode: startBehavior failed");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    return started;
}

void CMode::doEnterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoEnterStitchRegulatorMode(token));
}

void CMode::doTestZrlSensor(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLTestZrlSensor(token));
}

void CMode::doPrepareModeChange(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareModeChange(token));
}

void CMode::doPrepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareModeChange(token));
    postOrAssert(*this, new evASLDoPrepareTerminate(token));
}

void CMode::getMode(IModeCB* callback)
{
    postOrAssert(*this, new evASLGetMode(callback));
}

CASLMsgBusClient& CMode::busClient() const
{
    TCSI_ASSERT(m_busClient != nullptr);
    return *m_busClient;
}

template <class Event>
const SYMI::CConfirmationTokenPtr& CMode::tokenOf() const
{
    return static_cast<const Event*>(getCurrentEvent())->token;
}

std::int32_t CMode::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

void CMode::enterStitchRegulatorMode()
{
    busClient().enterStitchRegulatorMode(tokenOf<evASLDoEnterStitchRegulatorMode>());
}

void CMode::enterTestSensorMode()
{
    busClient().enterTestSensorMode(tokenOf<evASLTestZrlSensor>());
}

void CMode::leaveMode()
{
    busClient().leaveMode(tokenOf<evASLDoPrepareModeChange>());
}

IModeCB& CMode::callback() const
{
    IModeCB* callback = static_cast<const evASLGetMode*>(getCurrentEvent())->callback;
    TCSI_ASSERT(callback != nullptr);
    return *callback;
}

void CMode::answerModeChanging()
{
    callback().onModeChanging();
}

void CMode::answerStitchRegulatorMode()
{
    callback().onStitchRegulatorMode();
}

void CMode::answerTestZrlSensorMode()
{
    callback().onTestZrlSensorMode();
}

} // namespace ASL
