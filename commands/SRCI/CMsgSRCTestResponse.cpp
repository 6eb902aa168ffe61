#include "commands/SRCI/CMsgSRCTestResponse.h"

#include "commands/SRCI/ServiceTestTrace.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestResponse, 8)

namespace {

// Guarded by the channel's mutex.
std::int32_t g_lastResponse = CMsgSRCTestResponse::eTestNotYetStarted;

// The last state belongs to one run of the framework: its end forgets it, so that a framework
// started again in the same process finds no test started, as the first one did.
void forgetLastResponse()
{
    BTI::CMutexGuard guard(CMsgSRCTestResponse::getClassChannel().getMutex());
    g_lastResponse = CMsgSRCTestResponse::eTestNotYetStarted;
}
[[maybe_unused]] const bool g_lastResponseForgottenAtEnd = (FWK::addEndAction(&forgetLastResponse), true);

} // namespace

std::int32_t CMsgSRCTestResponse::getLastResponse()
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    return g_lastResponse;
}

// The channel calls it under its mutex.
bool CMsgSRCTestResponse::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    g_lastResponse = m_value;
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
