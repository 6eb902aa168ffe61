#pragma once
// What the hoop model tells the objects that follow the hoop (controller, drawer, endless
// embroidery). Every operation does nothing by default: an implementer overrides what it needs.
// The hoop model neither owns nor counts its followers; a follower removes itself before it ends.
// Thread: the UI thread.

namespace UICEby {

class IUIEbyHoopCB {
public:
    virtual ~IUIEbyHoopCB() = default;

    // A hoop status reports an attached hoop.
    virtual void onHoopAttached() {}
    // The index of the attached hoop changed (another hoop, or none).
    virtual void onAttachedHoopChanged() {}
    // A hoop was selected and its geometry loaded.
    virtual void onHoopGeometryChanged() {}
    // The hoop moves.
    virtual void onHoopMoving() {}
    // The module refused a move of the hoop.
    virtual void onHoopMovingNotAllowed() {}
    // A hoop status reports no attached hoop.
    virtual void onNoHoopAttached() {}
    // The needle position in the hoop changed.
    virtual void onHoopPosChanged() {}
    // The hoop stopped moving.
    virtual void onHoopStopped() {}
    // The selected hoop changed.
    virtual void onHoopChanged() {}

protected:
    IUIEbyHoopCB() = default;
    IUIEbyHoopCB(const IUIEbyHoopCB&) = default;
    IUIEbyHoopCB& operator=(const IUIEbyHoopCB&) = default;
};

} // namespace UICEby
