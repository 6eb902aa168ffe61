/*
 * Converts between link messages and objects in two steps each way. Incoming, readText extracts
 * the string and readAttributes fills an object from it; outgoing, writeAttributes and sendText do
 * the reverse. Read failures are returned to the caller, while a refused send is only traced.
 */
#include "host_link/MGC/MgcText.h"

#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "host_link/MGC/MgcTrace.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace MGC {

bool readText(BTI::ITypedReader& request, std::string& text, const char* half)
{
    text.clear();
    std::uint16_t length = 0;
    request.readUShort(length);
    text.resize(length);
    // An empty string skips the block read and counts as read; with 200 announced, any count but
    // 200 empties the text again.
    const std::int32_t read = length != 0 ? request.readBlock(text.data(), length) : 0;
    if (read != length) {
        text.clear();
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, half,
                       ": request refused, its text is shorter than announced");
        return false;
    }
    return true;
}

bool readAttributes(SERI::IComplexType& object, const std::string& text, const char* half)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    object.readFrom(streamer);
    // Checked only after the whole read, so on false the object may already be partly filled and
    // the caller must discard it.
    if (streamer.getStatus() != SERI::kStreamGood) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, half,
                       ": request refused, its text does not have the form of the attributes");
        return false;
    }
    return true;
}

std::string writeAttributes(SERI::IComplexType& object)
{
    std::string text;
    {
        // The inner block destroys the streamer, then the writer, before the text they write to is
        // returned.
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        object.writeTo(streamer);
    }
    return text;
}

void sendText(SPDI::IProtokollPort& port, const std::string& text, const char* half)
{
    // Exactly 65535 still fits the 16-bit length; 65536 would not.
    if (text.size() > kMaxTextLength) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, half, ": text longer than 65535 characters, not sent");
        return;
    }
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = port.createWriter();
    writer->writeString(text);
}

} // namespace MGC
