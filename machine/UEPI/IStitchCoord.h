#pragma once
// A view of one stitch coordinate, handed out by a stitch iterator and valid until the iterator's
// next call. Function codes: see StitchFunction.h.

namespace UEPI {

class IStitchCoord {
public:
    virtual ~IStitchCoord() = default;
    // The coordinate is pierced: active and not a jump.
    virtual bool isStitch() = 0;
    virtual int getFunction() = 0;
    virtual void getPosition(float& x, float& y) = 0;
    // No further coordinate follows in its stop layer.
    virtual bool isLast() = 0;
    // Function trim point or automatic trim.
    virtual bool isTrim() = 0;
};

} // namespace UEPI
