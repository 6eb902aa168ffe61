#pragma once
// The callback of a UART device's one user: errors of the stream and the ends of read and write
// requests. Called on the device's thread. Owned by the device's user.

namespace IOPI {

class IUartDeviceCB {
public:
    virtual ~IUartDeviceCB() = default;

    virtual void onStreamError(int code) = 0;
    // A read request is complete.
    virtual void onDataReceived() = 0;
    // A write request is complete.
    virtual void onDataSent() = 0;

protected:
    IUartDeviceCB() = default;
    IUartDeviceCB(const IUartDeviceCB&) = default;
    IUartDeviceCB& operator=(const IUartDeviceCB&) = default;
};

} // namespace IOPI
