/*
 * Serialises the user's answer as one integer and, on a send, has the shared trace function write
 * it as a word.
 */
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"

#include "commands/SRCI/ServiceTestTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestUserConfirmed, 8)

void CMsgSRCTestUserConfirmed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Confirmation", m_value);
}

void CMsgSRCTestUserConfirmed::traceSent(TCSI::CTraceObservable& observable)
{
    // The position is the EConfirmation value: 1 gives "Cancelled", while 2 has no entry and is
    // traced as "2".
    static constexpr const char* kWords[] = {"OK", "Cancelled"};
    traceServiceTestSent(observable, *this, m_value, kWords);
}

} // namespace SRCI
