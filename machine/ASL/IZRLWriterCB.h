#pragma once
// What the foot writer reports to the command that sends. Thread: the stitch regulator's.

namespace ASL {

class IZRLWriterCB {
public:
    virtual ~IZRLWriterCB() = default;

    // The frame is out.
    virtual void onWritten() = 0;

protected:
    IZRLWriterCB() = default;
    IZRLWriterCB(const IZRLWriterCB&) = default;
    IZRLWriterCB& operator=(const IZRLWriterCB&) = default;
};

} // namespace ASL
