#pragma once
// A touch panel. No point of this kind exists on this platform (legacy getter only).
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IInterruptCB;

class ITouch : public INumericIOPoint {
public:
    // The point as a touch panel; null when it is of another kind.
    static ITouch* fromIOPoint(IIOPoint* point) { return dynamic_cast<ITouch*>(point); }

    virtual bool getPosition(std::int32_t& x, std::int32_t& y) = 0;
    virtual bool isPressed(bool& pressed) = 0;
    virtual bool setInterruptCB(IInterruptCB* callback) = 0;
};

} // namespace IOPI
