/*
 * Gives the test command its one serialised attribute and, on a send, passes its value with a word
 * table to the shared trace function.
 */
#include "commands/SRCI/CMsgSRCTestCommand.h"

#include "commands/SRCI/ServiceTestTrace.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestCommand, 8)

void CMsgSRCTestCommand::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Command", m_value);
}

void CMsgSRCTestCommand::traceSent(TCSI::CTraceObservable& observable)
{
    // Indexed by ECommand, so the order must follow its values: 2 gives "Stop".
    static constexpr const char* kWords[] = {"Start", "Step", "Stop"};
    traceServiceTestSent(observable, *this, m_value, kWords);
}

} // namespace SRCI
