#include "messaging/EXMI/CHandlerAutomaton.h"

#include "framework/statecharts/FwState.h"
#include "messaging/EXMI/ExmiEvents.h"
#include "messaging/EXMI/IException.h"
#include "messaging/TCSI/assertionFailed.h"

namespace EXMI {

// ROOT with the one leaf catching.
class CHandlerAutomaton::CStatechart {
public:
    class CRoot : public FwComponentState {
    public:
        using FwComponentState::FwComponentState;
        void enterDefault() override { m_catching->enterDefault(); }
        void setCatching(FwState* catching) { m_catching = catching; }

    private:
        FwState* m_catching = nullptr;
    };

    class CCatching : public FwLeafState {
    public:
        CCatching(CHandlerAutomaton& owner, CRoot* root) : FwLeafState(root, root), m_owner(owner)
        {
            root->setCatching(this);
        }
        std::int32_t takeEvent(std::int32_t eventId) override
        {
            if (std::int32_t result = m_owner.onCatching(eventId)) {
                return result;
            }
            return FwLeafState::takeEvent(eventId);
        }

    private:
        CHandlerAutomaton& m_owner;
    };

    explicit CStatechart(CHandlerAutomaton& owner) : root(nullptr), catching(owner, &root) {}

    CRoot root;
    CCatching catching;
};

CHandlerAutomaton::CHandlerAutomaton(IExceptionHandler* handler, FwThread* thread)
    : FwReactive(thread), m_handler(handler), m_statechart(std::make_unique<CStatechart>(*this))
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
