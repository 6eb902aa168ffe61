#pragma once
// What the foot reader reports to the command that waits for a reply: exactly one of the three per
// read, unless a reset intervenes. Thread: the stitch regulator's.

namespace ASL {

class IZRLReaderCB {
public:
    virtual ~IZRLReaderCB() = default;

    // The reply has arrived in full.
    virtual void onStreamReceived() = 0;
    // No complete reply within the read's time-out; the reader has reset the UART.
    virtual void onReaderTimeout() = 0;
    // A UART error; retry tells whether the command is to be tried again.
    virtual void onStreamError(bool retry) = 0;

protected:
    IZRLReaderCB() = default;
    IZRLReaderCB(const IZRLReaderCB&) = default;
    IZRLReaderCB& operator=(const IZRLReaderCB&) = default;
};

} // namespace ASL
