#pragma once
// A hardware watchdog. No point of this kind exists on this platform: the registry never yields
// one; the power-down observer triggers it when there is one.
#include "io/IOPI/points/IIOPoint.h"

#include <cstdint>

namespace IOPI {

class IWatchDog : public IIOPoint {
public:
    // The point as a watchdog; null when it is of another kind.
    static IWatchDog* fromIOPoint(IIOPoint* point) { return dynamic_cast<IWatchDog*>(point); }

    virtual bool setTimeout(std::uint32_t timeoutMs) = 0;
    virtual bool enable(bool enabled) = 0;
    virtual bool trigger() = 0;
};

} // namespace IOPI
