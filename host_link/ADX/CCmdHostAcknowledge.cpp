#include "host_link/ADX/CCmdHostAcknowledge.h"

#include "host_link/ADX/AdxTrace.h"

namespace ADX {

const char* const CCmdHostAcknowledge::kName = "Status";

CCmdHostAcknowledge::CCmdHostAcknowledge(BTI::ITypedReader& reader, std::uint32_t bodyLength)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag != "Result") {
            skipUnknownTag(reader, "Invalid ID-tag in HostAcknowledge message: ", tag, valueLength);
            continue;
        }
        std::string text;
        if (!readValueText(reader, valueLength, text)) {
            break;
        }
        if (text == "true") {
            m_acknowledged = true;
        } else if (text == "false") {
            m_acknowledged = false;
        } else {
            g_trace.line(TCSI::kTraceWarning, "Invalid flag in Result-tag in HostAcknowledge message: ", text);
        }
    }
}

} // namespace ADX
