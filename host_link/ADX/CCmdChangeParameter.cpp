#include "host_link/ADX/CCmdChangeParameter.h"

#include "host_link/ADX/AdxText.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXMsgBusClient.h"

namespace ADX {

CCmdChangeParameter::CCmdChangeParameter(BTI::ITypedReader& reader, std::uint32_t bodyLength,
                                         CADXMsgBusClient* busClient)
    : m_busClient(busClient)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "Id") {
            if (valueLength != 4) {
                // The rest of the body is not read: the command is not carried out.
                setErrorCode(kCodeBadId);
                return;
            }
            if (!readValueLong(reader, valueLength, m_id)) {
                return;
            }
        } else if (tag == "Value") {
            if (!readValueText(reader, valueLength, m_value)) {
                return;
            }
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in ChangeParameter message: ", tag, valueLength);
        }
    }
    m_ready = !isBodyBroken();
}

bool CCmdChangeParameter::execute()
{
    if (!m_ready) {
        return false;
    }
    if (m_busClient == nullptr) {
        g_trace.line(TCSI::kTraceError, "CCmdChangeParameter: no bus client, the change is not sent");
        return false;
    }
    std::string line = "<";
    line += std::to_string(m_id);
    line += "> <";
    line += abbreviateForTrace(m_value);
    line += '>';
    g_trace.line(TCSI::kTraceInfo, "CCmdChangeParameter::execute: ", line);
    if (m_busClient->changeParameter(m_id, m_value) != PARI::CParamValueGate::ERefusal::eNone) {
        setErrorCode(kCodeRefused);
        return false;
    }
    m_changed = true;
    return true;
}

std::string& CCmdChangeParameter::getReply()
{
    writeStatusReply(reply(), m_changed);
    return reply();
}

} // namespace ADX
