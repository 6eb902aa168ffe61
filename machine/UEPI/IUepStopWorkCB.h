#pragma once
// The handle with which a caller asks a running recalculation to stop.

namespace UEPI {

class IUepStopWorkCB {
public:
    virtual ~IUepStopWorkCB() = default;
    virtual void stopWork() {}
};

} // namespace UEPI
