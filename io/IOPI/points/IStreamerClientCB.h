#pragma once
// The callback of a client of an IIC device: the end of a read, a write or a command exchange,
// or its failure. Called on the device's thread. Owned by the client.

namespace IOPI {

class IStreamerClientCB {
public:
    virtual ~IStreamerClientCB() = default;

    virtual void onTransferFailed(int code) = 0;
    virtual void onReadComplete() = 0;
    virtual void onWriteComplete() = 0;

protected:
    IStreamerClientCB() = default;
    IStreamerClientCB(const IStreamerClientCB&) = default;
    IStreamerClientCB& operator=(const IStreamerClientCB&) = default;
};

} // namespace IOPI
