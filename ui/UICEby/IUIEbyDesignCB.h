#pragma once
// What the combined design tells the objects that follow it (controller, drawer, endless
// embroidery, design stack, its own models). Every operation does nothing by default. The
// combined design neither owns nor counts its followers; a follower removes itself before it ends.
// Thread: the UI thread; the calls come synchronously, in registration order.
#include <cstdint>

namespace UICEby {

class IUIEbyDesignCB {
public:
    virtual ~IUIEbyDesignCB() = default;

    // The design content, selection or presentation changed. reason: 0 ordinary, 1 a design entry
    // moved a design, 2 artistic view on, 3 artistic view off, 4 thread colours changed.
    virtual void onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/) {}
    // A stitch near a touched point is about to become the current stitch; delta is the signed
    // number of needle points from the previous current stitch to it.
    virtual void onNearestStitchSelected(std::int32_t /*previousStitch*/, std::int32_t /*selectedStitch*/,
                                         std::int32_t /*delta*/)
    {
    }
    // The current stop layer changed.
    virtual void onStopLayerSelected(std::int32_t /*previousStopLayer*/, std::int32_t /*newStopLayer*/) {}

protected:
    IUIEbyDesignCB() = default;
    IUIEbyDesignCB(const IUIEbyDesignCB&) = default;
    IUIEbyDesignCB& operator=(const IUIEbyDesignCB&) = default;
};

} // namespace UICEby
