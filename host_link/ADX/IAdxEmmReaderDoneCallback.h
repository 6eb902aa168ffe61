#pragma once
// Told by the stitch-out reader (CAdxEmmReader) how its design ended: read by the embroidery side
// (whole or cut short), or released unread. Exactly one of the three comes, once. Implemented by the commands that hand
// a design to stitch-out. Thread: the one that reads or releases the reader.

namespace ADX {

class IAdxEmmReaderDoneCallback {
public:
    virtual ~IAdxEmmReaderDoneCallback() = default;
    // The reader was released without its design having been read.
    virtual void onCancel() = 0;
    // The design was read through the reader.
    virtual void onReadDone() = 0;
    // The design was read through the reader but not taken whole: the machine holds no more of
    // it (the reading stopped at a bound of the design memory; what was read stays).
    virtual void onReadRefused() = 0;

protected:
    IAdxEmmReaderDoneCallback() = default;
    IAdxEmmReaderDoneCallback(const IAdxEmmReaderDoneCallback&) = default;
    IAdxEmmReaderDoneCallback& operator=(const IAdxEmmReaderDoneCallback&) = default;
};

} // namespace ADX
