#include "messaging/EXMI/CHandlerAutomaton.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/EXMI/ExmiEvents.h"
#include "messaging/EXMI/IException.h"
#include "messaging/TCSI/assertionFailed.h"

namespace EXMI {

// ROOT with the one leaf catching.
class CHandlerAutomaton::CStatechart {
public:
    explicit CStatechart(CHandlerAutomaton* owner) : catching(owner, &root, &root, {&CHandlerAutomaton::onCatching})
    {
        root.setDefault(&catching);
    }

    FWK::CRootState root;
    FWK::CLeaf<CHandlerAutomaton> catching;
};

CHandlerAutomaton::CHandlerAutomaton(IExceptionHandler* handler, FwThread* thread)
    : FwReactive(thread), m_handler(handler), m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(handler != nullptr);
    setRootState(&m_statechart->root);
}

CHandlerAutomaton::~CHandlerAutomaton()
{
    setRootState(nullptr);
}

void CHandlerAutomaton::post(IException* exception)
{
    auto* event = new evEXMIException(exception);
    if (!send(event)) {
        delete event; // gives the reference back
    }
}

void CHandlerAutomaton::terminate()
{
    m_handler = nullptr;
    TCSI_ASSERT(send(new evEXMITerminate));
}

std::int32_t CHandlerAutomaton::onCatching(std::int32_t eventId)
{
    if (eventId == evEXMIException::kId) {
        if (IExceptionHandler* handler = m_handler.load()) {
            static_cast<evEXMIException*>(getCurrentEvent())->getException()->accept(handler);
        }
        return kConsumed;
    }
    if (eventId == evEXMITerminate::kId) {
        m_statechart->catching.exitState();
        m_statechart->root.setSubState(nullptr);
        m_statechart->root.setActiveLeaf(nullptr);
        setReachedTerminate();
        return kConsumed;
    }
    return 0;
}

} // namespace EXMI

// NOTE 1: the handler that owns the automaton ends it from its destructor. Exceptions queued
// before the terminate event would otherwise call into the deleted handler when they come up;
// the automaton forgets the handler first and lets them go unhandled.
