#include "commands/SRCI/CMsgSRCTestResponse.h"

#include "commands/SRCI/ServiceTestTrace.h"
#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestResponse, 8)

namespace {
// The framework's end puts it back to "not yet started" (a framework started again in the same
// process finds no test started, as the first one did).
MSGI::CLastValue<CMsgSRCTestResponse, std::int32_t> g_lastResponse(CMsgSRCTestResponse::eTestNotYetStarted);
} // namespace

std::int32_t CMsgSRCTestResponse::getLastResponse()
{
    return g_lastResponse.get();
}

// The channel calls it under its mutex.
bool CMsgSRCTestResponse::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_lastResponse.store(m_value);
    return MSGI::IMessage::deliver(receivers, key);
}

void CMsgSRCTestResponse::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Response", m_value);
}

void CMsgSRCTestResponse::traceSent(TCSI::CTraceObservable& observable)
{
    static constexpr const char* kWords[] = {"Not yet started", "Running", "Stepping", "Passed", "Failed"};
    traceServiceTestSent(observable, *this, m_value, kWords);
}

} // namespace SRCI
