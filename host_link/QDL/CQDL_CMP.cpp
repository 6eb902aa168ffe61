/*
 * Answers a peer's ping with the machine's identification, sent back to the package's source
 * address; null and invalid packages are ignored.
 */
#include "host_link/QDL/CQDL_CMP.h"

#include "host_link/QDL/QdlTrace.h"

#include <cstdio>
#include <string>

namespace QDL {

void CQDL_CMP::handle(const MMU::CRcPtr<QDLI::CQDLPackage>& package)
{
    if (package.isNull() || !package->isValid()) {
        return;
    }
    const std::uint8_t field = package->getPayloadByte(0);
    char hex[8];
    std::snprintf(hex, sizeof(hex), "0x%x", static_cast<unsigned>(field));
    g_trace.line(TCSI::kTraceInfo, std::string("CMP Protocol field: ") + hex);
    // The type is in the upper five bits, the code in the lower three: 0x12 gives type 2.
    const int type = field >> 3;
    switch (type) {
    case 0: {
        std::string payload(1, static_cast<char>(0x08));
        payload += kIdentification;
        // Appending a C string leaves out its terminator, so the zero byte is added separately.
        payload += '\0';
        sendPackage(QDLI::CQDLPackage::kProtocolCMP, package->getSourceAddress(), payload);
        break;
    }
    case 1:
        break;
    default:
        g_trace.line(TCSI::kTraceError, "CMP Protocol: unknown type: " + std::to_string(type));
        break;
    }
}

} // namespace QDL
