#include "messaging/MSBI/CMsgBusClient.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/EXMI/CKVD_Abort.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/MsbiTrace.h"
#include "messaging/MSBI/evDispatchMsg.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSBI {

// ROOT with the one leaf Listening, which hands every evDispatchMsg to processMsg.
class CMsgBusClient::CStatechart {
public:
    explicit CStatechart(CMsgBusClient* client) : listening(client, &root, &root, {&CMsgBusClient::onListening})
    {
        root.setDefault(&listening);
    }

    FWK::CRootState root;
    FWK::CLeaf<CMsgBusClient> listening;
};

CMsgBusClient::CMsgBusClient(FwThread* thread) : FwReactive(thread), m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
}

CMsgBusClient::~CMsgBusClient()
{
    leaveBusOnDestruction();
    setRootState(nullptr);
}

bool CMsgBusClient::startBehavior()
{
    TCSI_ASSERT(getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

void CMsgBusClient::dispatchMsg(const IMsg& message)
{
    auto* event = new evDispatchMsg(message);
    if (send(event)) {
        return;
    }
    // Not queued: the event is still ours, and with it the message's reference.
    delete event;
    reportFullQueue(message);
}

std::int32_t CMsgBusClient::onListening(std::int32_t eventId)
{
    if (eventId != evDispatchMsg::kId) {
        return kNotConsumed;
    }
    processMsg(static_cast<evDispatchMsg*>(getCurrentEvent())->getMessage());
    return kConsumed;
}

void CMsgBusClient::processMsg(const IMsg& message)
{
    message.accept(*this);
}

void CMsgBusClient::reportFullQueue(const IMsg& message)
{
    TCSI::CTraceObservable& trace = g_trace;
    if (trace.isEnabled(TCSI::kTraceError)) {
        TCSI::CWriterHandle writer = trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault);
        writer->writeCString("EventQueue is FULL: CMsgBusClient::dispatchMsg ");
        message.writeTraceText(*writer).writeCString(" to ").writeCString(getHandlerName());
    }
    // A lost message leaves the client out of step with the rest of the machine: the abort is
    // fatal, and the exception manager takes the system into its fatal-error state.
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_Abort(0, getHandlerName(), "EventQueue is Full!"));
    }
}

} // namespace MSBI
