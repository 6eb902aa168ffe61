/*
 * Does the work of a container attribute that is the same for every element type: passing itself
 * to the streamer, framing entries and settling the count after a read. openEntry and closeEntry
 * each test the context's kind on their own, so a pair needs the same context to stay balanced.
 */
#include "serialisation/SERI/ICollectionAttribute.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/SeriTrace.h"

#include <string>

namespace SERI {

namespace {

constexpr int kFramedContextKind = 2;

void writeText(IOutputStreamer& streamer, const char* text)
{
    streamer.writeRaw(reinterpret_cast<const std::uint8_t*>(text),
                      static_cast<std::uint32_t>(std::char_traits<char>::length(text)));
}

} // namespace

ICollectionAttribute::ICollectionAttribute(const char* name, std::int32_t count) : m_name(name), m_count(count)
{
    TCSI_ASSERT(count >= 0);
}

void ICollectionAttribute::accept(IStreamer* streamer)
{
    TCSI_ASSERT(streamer != nullptr);
    streamer->streamCollection(*this);
}

void ICollectionAttribute::openEntry(IOutputStreamer& streamer, const ISerContext& context)
{
    if (context.getKind() == kFramedContextKind) {
        writeText(streamer, "<e>");
    }
}

void ICollectionAttribute::closeEntry(IOutputStreamer& streamer, const ISerContext& context)
{
    if (context.getKind() == kFramedContextKind) {
        writeText(streamer, "</e>\r\n");
    }
}

void ICollectionAttribute::endRead(std::int32_t readCount, const char* kind)
{
    // With 5 announced and 3 read, the trace ends in ": 3 of 5 elements". A negative count is
    // never above readCount 0, so it passes untraced and becomes 0 below.
    if (readCount < m_count) {
        std::string counts = ": " + std::to_string(readCount) + " of " + std::to_string(m_count) + " elements";
        g_trace.line(TCSI::kTraceError, "Failed to read in ", kind, (" " + m_name).c_str(), counts.c_str());
    }
    m_count = readCount;
}

} // namespace SERI
