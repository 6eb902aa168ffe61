#pragma once
// The sending side of a serial device's byte stream. A write request completes with the device
// callback's onDataSent.
#include <cstdint>

namespace IOPI {

class IStreamWriter {
public:
    virtual ~IStreamWriter() = default;

    virtual int getAvailable() = 0;
    // Called before the first transfer.
    virtual bool start() = 0;
    // No device gives it a meaning.
    virtual void reservedSetting(int first, int second) = 0;
    // Sends length bytes of the data; answers how many were accepted, after which onDataSent
    // follows.
    virtual std::uint32_t write(const char* data, std::uint32_t length) = 0;

protected:
    IStreamWriter() = default;
    IStreamWriter(const IStreamWriter&) = default;
    IStreamWriter& operator=(const IStreamWriter&) = default;
};

} // namespace IOPI
