#pragma once
// The fill callback of a string buffer: a value writer appends its output to a caller's byte
// string, and once that string holds the threshold's worth of bytes the buffer calls back, so
// that the owner (the buffered file writer) can take the bytes away. Called on the writing
// thread, from inside a write.

namespace SERI {

class IStringBufferCB {
public:
    virtual ~IStringBufferCB() = default;

    // The target string has reached the threshold. The callback may flush the writer that
    // called it and empty the target; it is not called again while it runs.
    virtual void onBufferFull() = 0;

protected:
    IStringBufferCB() = default;
    IStringBufferCB(const IStringBufferCB&) = default;
    IStringBufferCB& operator=(const IStringBufferCB&) = default;
};

} // namespace SERI
