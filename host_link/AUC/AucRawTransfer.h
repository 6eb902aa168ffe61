#pragma once
// The byte transfer of the two entry-data adapters: raw blocks of the transfer size between a
// streamer (the one a catalog reader or writer hands in) and the entry's raw data, until a block
// shorter than the transfer size. Thread: the update subsystem's.
#include <cstdint>

namespace SERI {
class IInputStreamer;
class IOutputStreamer;
} // namespace SERI

namespace AUC {

class IAUCRawData;

constexpr std::uint16_t kAucTransferSize = 2048;

// buffer holds kAucTransferSize bytes.
void readRawInto(SERI::IInputStreamer& streamer, IAUCRawData& rawData, std::uint8_t* buffer);
void writeRawFrom(SERI::IOutputStreamer& streamer, IAUCRawData& rawData, std::uint8_t* buffer);

} // namespace AUC
