#include "io/MIES/CManualIncrementEncoder.h"

#include "framework/statecharts/FwStateMachine.h"
#include "io/MIES/MiesEvents.h"
#include "messaging/MSBI/CMsgSimEncoderValueChanged.h"
#include "messaging/MSBI/evDispatchMsg.h"

namespace MIES {

namespace {

// Among the bus's handlers the knobs have no precedence of their own.
constexpr std::int32_t kBusPriority = 0;

} // namespace

// The root enters Listening when the statechart starts.
class CManualIncrementEncoder_rootState : public FWK::CRootState {};

// Subscribed at the bus; hands it the bus messages and leaves at the prepared termination.
class CManualIncrementEncoder_Listening : public FWK::COrState<CManualIncrementEncoder> {
public:
    CManualIncrementEncoder_Listening(CManualIncrementEncoder* owner, CManualIncrementEncoder_rootState* root)
        : COrState(owner, root,
                   {&CManualIncrementEncoder::onListening, &CManualIncrementEncoder::enterListening,
                    &CManualIncrementEncoder::exitListening})
    {
    }
};

// The only substate of Listening.
class CManualIncrementEncoder_initialized : public FWK::CLeaf<CManualIncrementEncoder> {
public:
    CManualIncrementEncoder_initialized(CManualIncrementEncoder* owner, CManualIncrementEncoder_Listening* listening,
                                        CManualIncrementEncoder_rootState* root)
        : CLeaf(owner, listening, root, {})
    {
    }
};

// Off the bus; the terminate event ends the statechart.
class CManualIncrementEncoder_uninitialized : public FWK::CLeaf<CManualIncrementEncoder> {
public:
    CManualIncrementEncoder_uninitialized(CManualIncrementEncoder* owner, CManualIncrementEncoder_rootState* root)
        : CLeaf(owner, root, root, {&CManualIncrementEncoder::onUninitialized, nullptr, nullptr})
    {
    }
};

CManualIncrementEncoder::CManualIncrementEncoder(FwThread* thread, std::int16_t encoderCode)
    : MSBI::CMsgBusClient(thread), m_encoderCode(encoderCode),
      m_root(std::make_unique<CManualIncrementEncoder_rootState>()),
      m_listening(std::make_unique<CManualIncrementEncoder_Listening>(this, m_root.get())),
      m_initialized(std::make_unique<CManualIncrementEncoder_initialized>(this, m_listening.get(), m_root.get())),
      m_uninitialized(std::make_unique<CManualIncrementEncoder_uninitialized>(this, m_root.get()))
{
    m_listening->setDefault(m_initialized.get());
    m_root->setDefault(m_listening.get());
    setRootState(m_root.get());
    // Its manager deletes it; the end of the statechart must not.
    setDeleteOnTerminate(false);
}

CManualIncrementEncoder::~CManualIncrementEncoder()
{
    // Off the bus before the states go: the bus must not call into a half-destroyed handler.
    leaveBusOnDestruction();
    setRootState(nullptr);
}

bool CManualIncrementEncoder::isListening() const
{
    return m_root->getSubState() == m_listening.get();
}

void CManualIncrementEncoder::enterListening()
{
    setAccepted(MSBI::CMsgSimEncoderValueChanged::kId, true);
    subscribe(kBusPriority);
}

void CManualIncrementEncoder::exitListening()
{
    unsubscribe();
}

std::int32_t CManualIncrementEncoder::onListening(std::int32_t eventId)
{
    if (eventId == MSBI::evDispatchMsg::kId) {
        processMsg(static_cast<MSBI::evDispatchMsg*>(getCurrentEvent())->getMessage());
        return kConsumed;
    }
    if (eventId == evMIESPrepareTerminate::kId) {
        FWK::changeState(m_root.get(), m_uninitialized.get());
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CManualIncrementEncoder::onUninitialized(std::int32_t eventId)
{
    if (eventId != evMIESTerminate::kId) {
        return kNotConsumed;
    }
    m_uninitialized->exitState();
    m_root->setSubState(nullptr);
    setReachedTerminate();
    return kConsumed;
}

void CManualIncrementEncoder::onMsgSimEncoderValueChanged(const MSBI::CMsgSimEncoderValueChanged& message)
{
    if (message.getEncoder() != static_cast<std::uint16_t>(m_encoderCode)) {
        return;
    }
    // Dropped when the pool runs low; the delta is not carried over.
    send(m_encoderCode, message.getValue(), kTicksPerRotation);
}

} // namespace MIES
