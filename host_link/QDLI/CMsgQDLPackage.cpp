/*
 * Defines the package message, whose stream form is empty, and traces each sending as a
 * hexadecimal dump built only when level Info is enabled.
 */
#include "host_link/QDLI/CMsgQDLPackage.h"

#include "messaging/MSGI/CMsgTracer.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdio>

namespace QDLI {

MSGI_DEFINE_MESSAGE(CMsgQDLPackage, 16)

void CMsgQDLPackage::serialize(SERI::ISerContext&)
{
    // No attributes: the package does not travel in a stream.
}

void CMsgQDLPackage::traceSent(TCSI::CTraceObservable& observable)
{
    if (!observable.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string text;
    if (!m_package.isNull()) {
        const std::string& bytes = m_package->getBytes();
        text.reserve(bytes.size() * 3 + 16);
        for (char byte : bytes) {
            char hex[4];
            // Going through unsigned char keeps 0xAA from being sign-extended to FFFFFFAA where
            // char is signed.
            std::snprintf(hex, sizeof(hex), "%02X ", static_cast<unsigned>(static_cast<unsigned char>(byte)));
            text += hex;
        }
    }
    // Bytes already dumped stay in front, as in "AA 20 00 invalid package"; a null package gives
    // the words alone.
    if (m_package.isNull() || !m_package->isValid()) {
        text += "invalid package";
    }
    MSGI::CMsgTracer::writeSentRecord(observable, *this, TCSI::kCategoryOut, text);
}

} // namespace QDLI
