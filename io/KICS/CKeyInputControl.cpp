#include "io/KICS/CKeyInputControl.h"

#include "framework/statecharts/FwStateMachine.h"
#include "io/KICS/KicsEvents.h"
#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSBI/CMsgSimKeyReleased.h"
#include "messaging/MSBI/evDispatchMsg.h"

namespace KICS {

namespace {

// The bus messages of the simulated keys.
constexpr std::int32_t kAcceptedBusIds[] = {MSBI::CMsgSimKeyPressed::kId, MSBI::CMsgSimKeyReleased::kId};
// Among the bus's handlers the control has no precedence of its own.
constexpr std::int32_t kBusPriority = 0;

// A key code as the key messages carry it: its low 16 bits.
std::int32_t keyCodeOf(std::uint32_t busKey)
{
    return static_cast<std::int32_t>(busKey & 0xFFFFu);
}

} // namespace

// The root enters Listening when the statechart starts.
class CKeyInputControl_rootState : public FWK::CRootState {};

// Subscribed at the bus; hands it the bus messages and leaves at the prepared termination.
class CKeyInputControl_Listening : public FWK::COrState<CKeyInputControl> {
public:
    CKeyInputControl_Listening(CKeyInputControl* owner, CKeyInputControl_rootState* root)
        : COrState(
              owner, root,
              {&CKeyInputControl::onListening, &CKeyInputControl::enterListening, &CKeyInputControl::exitListening})
    {
    }
};

// The only substate of Listening.
class CKeyInputControl_initialized : public FWK::CLeaf<CKeyInputControl> {
public:
    CKeyInputControl_initialized(CKeyInputControl* owner, CKeyInputControl_Listening* listening,
                                 CKeyInputControl_rootState* root)
        : CLeaf(owner, listening, root, {})
    {
    }
};

// Off the bus; the terminate event ends the statechart.
class CKeyInputControl_uninitialized : public FWK::CLeaf<CKeyInputControl> {
public:
    CKeyInputControl_uninitialized(CKeyInputControl* owner, CKeyInputControl_rootState* root)
        : CLeaf(owner, root, root, {&CKeyInputControl::onUninitialized, nullptr, nullptr})
    {
    }
};

CKeyInputControl::CKeyInputControl(FwThread* thread)
    : MSBI::CMsgBusClient(thread), m_root(std::make_unique<CKeyInputControl_rootState>()),
      m_listening(std::make_unique<CKeyInputControl_Listening>(this, m_root.get())),
      m_initialized(std::make_unique<CKeyInputControl_initialized>(this, m_listening.get(), m_root.get())),
      m_uninitialized(std::make_unique<CKeyInputControl_uninitialized>(this, m_root.get()))
{
    m_listening->setDefault(m_initialized.get());
    m_root->setDefault(m_listening.get());
    setRootState(m_root.get());
    // Its manager deletes it; the end of the statechart must not.
    setDeleteOnTerminate(false);
}

CKeyInputControl::~CKeyInputControl()
{
    // Off the bus before the states go: the bus must not call into a half-destroyed handler.
    leaveBusOnDestruction();
    setRootState(nullptr);
}

bool CKeyInputControl::isListening() const
{
    return m_root->getSubState() == m_listening.get();
}

void CKeyInputControl::enterListening()
{
    for (std::int32_t id : kAcceptedBusIds) {
        setAccepted(id, true);
    }
    subscribe(kBusPriority);
}

void CKeyInputControl::exitListening()
{
    unsubscribe();
}

std::int32_t CKeyInputControl::onListening(std::int32_t eventId)
{
    if (eventId == MSBI::evDispatchMsg::kId) {
        processMsg(static_cast<MSBI::evDispatchMsg*>(getCurrentEvent())->getMessage());
        return kConsumed;
    }
    if (eventId == evKICSPrepareTerminate::kId) {
        FWK::changeState(m_root.get(), m_uninitialized.get());
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CKeyInputControl::onUninitialized(std::int32_t eventId)
{
    if (eventId != evKICSTerminate::kId) {
        return kNotConsumed;
    }
    m_uninitialized->exitState();
    m_root->setSubState(nullptr);
    setReachedTerminate();
    return kConsumed;
}

void CKeyInputControl::onMsgSimKeyPressed(const MSBI::CMsgSimKeyPressed& message)
{
    send(keyCodeOf(message.getKey()), true);
}

void CKeyInputControl::onMsgSimKeyReleased(const MSBI::CMsgSimKeyReleased& message)
{
    send(keyCodeOf(message.getKey()), false);
}

} // namespace KICS
