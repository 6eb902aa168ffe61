#pragma once
// Told by the data-exchange stream that a frame from the PC waits on port 4. Implemented by the
// host service. Thread: called on the serial protocol's thread; the implementation only posts an
// event to its own thread.

namespace ADX {

class IDataReceivedCB {
public:
    virtual ~IDataReceivedCB() = default;
    virtual void onDataReceived() = 0;

protected:
    IDataReceivedCB() = default;
    IDataReceivedCB(const IDataReceivedCB&) = default;
    IDataReceivedCB& operator=(const IDataReceivedCB&) = default;
};

} // namespace ADX
