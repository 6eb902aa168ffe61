/*
 * Carries one production test's number, enabled flag and status to the handler, and writes all
 * three as readable text.
 */
#include "messaging/MSBI/CMsgPTStatus.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgPTStatus::CMsgPTStatus(std::int32_t test, bool enabled, std::int32_t status)
    : m_enabled(enabled), m_status(status), m_test(test)
{
}

void CMsgPTStatus::accept(IMsgHandler& handler) const
{
    handler.onMsgPTStatus(*this);
}

BTI::ITypedWriter& CMsgPTStatus::writeDetails(BTI::ITypedWriter& writer) const
{
    // Indexed by the status value, so the order must follow EStatus from 0 to 2.
    static constexpr const char* kNames[] = {"eStatusNotYetDone", "eStatusPassed", "eStatusFailed"};
    writer.writeCString("Test: ")
        .writeCString(SYMI::getSubModeName(m_test))
        .writeCString("  Enabled: ")
        .writeCString(m_enabled ? "True" : "False")
        .writeCString("  Status: ");
    // The status is a plain integer, so it is checked before it indexes kNames: 1 writes
    // eStatusPassed, while 3 or -1 writes no name.
    if (m_status >= eStatusNotYetDone && m_status <= eStatusFailed) {
        writer.writeCString(kNames[m_status]);
    }
    return writer;
}

} // namespace MSBI
