#include "host_link/ADX/CCmdParameterRequest.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXMsgBusClient.h"

namespace ADX {

CCmdParameterRequest::CCmdParameterRequest(BTI::ITypedReader& reader, std::uint32_t bodyLength,
                                           CADXMsgBusClient* busClient)
    : m_busClient(busClient)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "ParameterId") {
            if (valueLength != 4) {
                // The rest of the body is not read and no action is decided.
                setErrorCode(kCodeBadIdLength);
                return;
            }
            if (!readValueLong(reader, valueLength, m_parameterId)) {
                return;
            }
        } else if (tag == "Action") {
            std::string action;
            if (!readValueText(reader, valueLength, action)) {
                return;
            }
            if (action == "notify") {
                m_action = eNotify;
            } else if (action == "remove") {
                m_action = eRemove;
            } else {
                g_trace.line(TCSI::kTraceWarning, "Invalid action type in ParameterRequest message: ", action);
            }
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in ParameterRequest message: ", tag, valueLength);
        }
    }
    if (isBodyBroken()) {
        return;
    }
    if (m_action == eNone) {
        setErrorCode(kCodeNoAction);
    } else {
        m_active = true;
    }
}

bool CCmdParameterRequest::execute()
{
    if (!m_active) {
        return false;
    }
    // The observed ids hold parameter ids only: a larger one would stop the machine there.
    if (!CADXMsgBusClient::isObservableId(m_parameterId)) {
        g_trace.line(TCSI::kTraceError,
                     "CCmdParameterRequest: parameter id out of range, refused: ", std::to_string(m_parameterId));
        setErrorCode(kCodeBadId);
        return false;
    }
    if (m_busClient == nullptr) {
        g_trace.line(TCSI::kTraceError, "CCmdParameterRequest: no bus client, the request is not carried out");
        return false;
    }
    const auto id = static_cast<std::int32_t>(m_parameterId);
    if (m_action == eNotify) {
        g_trace.line(TCSI::kTraceInfo, "CCmdParameterRequest: observe parameter ", std::to_string(id));
        m_busClient->observeParameter(id);
    } else {
        g_trace.line(TCSI::kTraceInfo, "CCmdParameterRequest: stop observing parameter ", std::to_string(id));
        m_busClient->stopObservingParameter(id);
    }
    m_executed = true;
    return true;
}

std::string& CCmdParameterRequest::getReply()
{
    writeStatusReply(reply(), m_executed);
    return reply();
}

} // namespace ADX
