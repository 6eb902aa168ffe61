#pragma once
// An asynchronous serial port of an older kind. No point of this kind exists on this platform
// (legacy getter only).
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IAsyncSerialInputOutput : public INumericIOPoint {
public:
    // The point as an asynchronous serial port; null when it is of another kind.
    static IAsyncSerialInputOutput* fromIOPoint(IIOPoint* point)
    {
        return dynamic_cast<IAsyncSerialInputOutput*>(point);
    }

    virtual bool read(char* buffer, std::uint32_t length) = 0;
    virtual bool write(const char* data, std::uint32_t length) = 0;
    virtual bool setBaudrate(std::int32_t baudrate) = 0;
};

} // namespace IOPI
