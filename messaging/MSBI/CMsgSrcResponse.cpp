#include "messaging/MSBI/CMsgSrcResponse.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSrcResponse::CMsgSrcResponse(std::int32_t response) : m_response(response) {}

void CMsgSrcResponse::accept(IMsgHandler& handler) const
{
    handler.onMsgSrcResponse(*this);
}

BTI::ITypedWriter& CMsgSrcResponse::writeDetails(BTI::ITypedWriter& writer) const
{
    static constexpr const char* kNames[] = {"eTestNotYetStarted", "eTestRunning", "eTestStepping", "eTestPassed",
                                             "eTestFailed"};
    const bool known = m_response >= eTestNotYetStarted && m_response <= eTestFailed;
    return writer.writeCString(known ? kNames[m_response] : "invalid response!");
}

} // namespace MSBI
