#include "host_link/AUC/AucRawTransfer.h"

#include "host_link/AUC/IAUCRawData.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

namespace AUC {

void readRawInto(SERI::IInputStreamer& streamer, IAUCRawData& rawData, std::uint8_t* buffer)
{
    streamer.getContext();
    for (;;) {
        // The streamer tells how many bytes a raw read delivered only by its position.
        const std::int32_t before = streamer.getCurrentPos();
        if (streamer.isGood()) {
            streamer.readRaw(buffer, kAucTransferSize);
        }
        std::int32_t delivered = streamer.getCurrentPos() - before;
        if (delivered < 0) {
            delivered = 0;
        }
        if (delivered > kAucTransferSize) {
            delivered = kAucTransferSize;
        }
        if (delivered > 0) {
            rawData.writeChunk(buffer, static_cast<std::uint16_t>(delivered));
        }
        if (delivered < kAucTransferSize) {
            break;
        }
    }
    streamer.endObject();
}

void writeRawFrom(SERI::IOutputStreamer& streamer, IAUCRawData& rawData, std::uint8_t* buffer)
{
    streamer.getContext();
    for (;;) {
        const std::uint16_t count = rawData.readChunk(buffer, kAucTransferSize);
        if (count > 0) {
            streamer.writeRaw(buffer, count);
        }
        if (count < kAucTransferSize) {
            break;
        }
    }
    streamer.endObject();
}

} // namespace AUC
