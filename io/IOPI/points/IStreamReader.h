#pragma once
// The receiving side of a serial device's byte stream. A read request delivers what is there at
// once and completes, then or later, with the device callback's onDataReceived.
#include <cstdint>

namespace IOPI {

class IStreamReader {
public:
    virtual ~IStreamReader() = default;

    virtual int getAvailable() = 0;
    // Called before the first transfer.
    virtual bool start() = 0;
    // Asks for length bytes into the buffer, which must live until onDataReceived; answers how
    // many were delivered at once (all of them: onDataReceived follows at once).
    virtual std::uint32_t read(char* buffer, std::uint32_t length) = 0;
    // No device gives it a meaning.
    virtual void reservedSetting(int first, int second) = 0;
    // The device's read position, for traces; a device that keeps none answers 0.
    virtual std::int32_t getPos() { return 0; }

protected:
    IStreamReader() = default;
    IStreamReader(const IStreamReader&) = default;
    IStreamReader& operator=(const IStreamReader&) = default;
};

} // namespace IOPI
