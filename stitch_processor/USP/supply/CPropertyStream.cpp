/*
 * Moves stored user settings between a byte string and their stored form, a count followed by that
 * many bytes, and edits the string held. Reading replaces the held data and turns a bad count or a
 * short delivery into a failed stream status; bytes accepted before the failure stay held, so the
 * status decides whether they may be used. The tree packer fills or consumes the string for a
 * whole layer, whereas removing one setting parses the string into sets and serialises them again.
 */
#include "stitch_processor/USP/supply/CPropertyStream.h"

#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "stitch_processor/USP/supply/CCombinationLayerStreamer.h"
#include "stitch_processor/USP/supply/IElementTreePacker.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <string>

namespace USP {

namespace {

void tracePropertyStreamRefusal(const std::string& what)
{
    g_trace.line(TCSI::kTraceError, "USP::CPropertyStream: stored settings refused: ", what.c_str());
}

} // namespace

SERI::IOutputStreamer& CPropertyStream::writeTo(SERI::IOutputStreamer& streamer)
{
    streamer.getContext();
    m_byteCount = static_cast<std::uint32_t>(m_data.size());
    if (streamer.isGood()) {
        streamer.writeULong(m_byteCount);
    }
    if (streamer.isGood() && m_byteCount > 0) {
        streamer.writeRaw(reinterpret_cast<const std::uint8_t*>(m_data.data()), m_byteCount);
    }
    streamer.endObject();
    return streamer;
}

SERI::IInputStreamer& CPropertyStream::readFrom(SERI::IInputStreamer& streamer)
{
    streamer.getContext();
    m_data.clear();
    m_byteCount = 0;
    std::uint32_t count = 0;
    streamer.readULong(count);
    // Checked before any byte is requested, so a refused count does not drive the loop below;
    // 1048576 is the largest count accepted.
    if (streamer.getStatus() == SERI::kStreamGood && (count == 0 || count == 0xFFFFFFFFu || count > kMaxBytes)) {
        tracePropertyStreamRefusal("byte count " + std::to_string(count));
        streamer.fail(SERI::kStreamFormatError, getName());
    }
    std::uint8_t chunk[kReadChunk];
    // Reads in pieces, so m_data grows by what arrives and not by what the count announces: a
    // count of 1200 leads to requests for 512, 512 and 176 bytes.
    while (streamer.isGood() && m_data.size() < count) {
        const auto wanted = static_cast<std::uint32_t>(std::min<std::size_t>(kReadChunk, count - m_data.size()));
        const std::int32_t before = streamer.getCurrentPos();
        streamer.readRaw(chunk, wanted);
        // The change of position tells how much came; a short delivery is kept and the loop asks
        // for the rest.
        const std::int32_t delivered = streamer.getCurrentPos() - before;
        // A reader that delivers nothing would otherwise be asked for ever.
        if (delivered <= 0 || streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
        m_data.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(delivered));
    }
    // A status that is already bad keeps its own error; only a good status with too few bytes
    // becomes a read error here.
    if (streamer.getStatus() == SERI::kStreamGood && m_data.size() < count) {
        tracePropertyStreamRefusal("the data ends after " + std::to_string(m_data.size()) + " of " +
                                   std::to_string(count) + " bytes");
        streamer.fail(SERI::kStreamReadWriteError, getName());
    }
    m_byteCount = static_cast<std::uint32_t>(m_data.size());
    streamer.endObject();
    return streamer;
}

void CPropertyStream::storeLayer(IElementTreePacker& packer, std::int32_t layer)
{
    m_data.clear();
    packer.packLayer(layer, m_data);
    m_byteCount = static_cast<std::uint32_t>(m_data.size());
}

bool CPropertyStream::restoreLayer(IElementTreePacker& packer, std::int32_t layer)
{
    return packer.unpackLayer(layer, m_data);
}

bool CPropertyStream::resetSetting(std::uint16_t parameterId)
{
    CCombinationLayerStreamer sets(parameterId);
    {
        SERI::CBinaryBufferReader reader(m_data.data(), static_cast<std::int32_t>(m_data.size()));
        SERI::CByteStream2Obj input(&reader, nullptr);
        input.streamCollection(sets);
        if (input.getStatus() != SERI::kStreamGood) {
            return false;
        }
    }
    // Cleared only after the sets were read and the reader, which was given a pointer into m_data,
    // is gone.
    m_data.clear();
    bool written = false;
    {
        SERI::CBinaryBufferWriter writer(m_data);
        SERI::CObj2ByteStream output(&writer, nullptr);
        output.streamCollection(sets);
        output.flush();
        // The flush comes first, so that this result also covers output that was still pending.
        written = output.getStatus() == SERI::kStreamGood && writer.isOk();
    }
    m_byteCount = static_cast<std::uint32_t>(m_data.size());
    return written;
}

} // namespace USP
