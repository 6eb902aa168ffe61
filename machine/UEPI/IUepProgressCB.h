#pragma once
// Told how a stitch-data recalculation proceeds, on the recalculation's thread.

namespace UEPI {

class IUepProgressCB {
public:
    virtual ~IUepProgressCB() = default;
    virtual void onProgress(int /*percent*/) {}
    virtual void onFinished(bool /*success*/) {}
};

} // namespace UEPI
