/*
 * Records in a small statechart whether a key's virtual function was called during start-up. The
 * start runs the chart and then registers with the key-code handler; the handler's callback and
 * the request to deinitialize only queue events, and the state handlers do the work when those are
 * taken from the queue. Deinitialization ends the registration and is final, since no transition
 * leads out of Deinitialized.
 */
#include "machine/MAC/CStartupKeyState.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/KICI/IKeyInputControlMGR.h"
#include "io/VFM/CKeyCodeHandler.h"
#include "machine/MAC/MacEvents.h"
#include "machine/MAC/MacTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace MAC {

// Working encloses NotPressed and Pressed so that one handler, onWorking, ends the key from
// either. Deinitialized sits beside it under the root, so a second evMACDeInit finds no handler
// there.
class CStartupKeyStateStates {
public:
    using Leaf = FWK::CLeaf<CStartupKeyState>;

    explicit CStartupKeyStateStates(CStartupKeyState* owner)
        : Working(owner, &root, {&CStartupKeyState::onWorking}),
          NotPressed(owner, &Working, &root, {&CStartupKeyState::onNotPressed}), Pressed(owner, &Working, &root, {}),
          Deinitialized(owner, &root, &root, {})
    {
        root.setDefault(&Working);
        Working.setDefault(&NotPressed);
    }

    FWK::CRootState root;
    FWK::COrState<CStartupKeyState> Working;
    Leaf NotPressed;
    Leaf Pressed;
    Leaf Deinitialized;
};

CStartupKeyState::CStartupKeyState(std::int32_t functionCode, VFM::CKeyCodeHandler* handler, FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CStartupKeyState"), m_functionCode(functionCode),
      m_handler(handler), m_states(std::make_unique<CStartupKeyStateStates>(this))
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(handler != nullptr);
    setRootState(&m_states->root);
    // Owned by the investigator.
    setDeleteOnTerminate(false);
}

CStartupKeyState::~CStartupKeyState()
{
    // After a handled evMACDeInit the callback is already removed, and the flag keeps it from
    // being removed twice.
    if (m_registered) {
        m_handler->removeVirtualFunctionCB(this);
    }
    // m_states is freed after this body, so the base must let go of the root state first.
    setRootState(nullptr);
}

void CStartupKeyState::resolveRelations()
{
    if (SYMI::CManagerSingleton<KICI::IKeyInputControlMGR>::getInstance() == nullptr) {
        g_trace.line(TCSI::kTraceWarning, "Kein KIC gefunden");
    }
}

void CStartupKeyState::start(const SYMI::CConfirmationTokenPtr& token)
{
    if (!startBehavior()) {
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    // Registered only once the chart runs, so a failed start leaves nothing to remove.
    m_handler->registerVirtualFunctionCB(m_functionCode, this);
    m_registered = true;
}

void CStartupKeyState::deinitialize(SYMI::CConfirmationTokenPtr token)
{
    TCSI_ASSERT(send(new evMACDeInit(std::move(token))));
}

void CStartupKeyState::onVirtualFunction()
{
    TCSI_ASSERT(send(new evMACVirtualFunctionCalled));
}

bool CStartupKeyState::isPressed() const
{
    return s_controlKeyHeld.load();
}

const char* CStartupKeyState::getStateName() const
{
    const FwState* active = m_states->root.getActiveLeaf();
    if (active == &m_states->NotPressed) return "NotPressed";
    if (active == &m_states->Pressed) return "Pressed";
    if (active == &m_states->Deinitialized) return "Deinitialized";
    return "";
}

std::int32_t CStartupKeyState::onNotPressed(std::int32_t eventId)
{
    if (eventId != kEvMACVirtualFunctionCalled) {
        return kNotConsumed;
    }
    // Pressed has no handler of its own, so further calls of the virtual function change nothing.
    FWK::changeState(&m_states->root, &m_states->Pressed);
    return kConsumed;
}

std::int32_t CStartupKeyState::onWorking(std::int32_t eventId)
{
    if (eventId != kEvMACDeInit) {
        return kNotConsumed;
    }
    if (m_registered) {
        m_handler->removeVirtualFunctionCB(this);
        m_registered = false;
    }
    // The token goes with the event, once it has been handled.
    FWK::changeState(&m_states->root, &m_states->Deinitialized);
    return kConsumed;
}

} // namespace MAC
