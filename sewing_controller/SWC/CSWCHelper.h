#pragma once
// Operations the whole sewing controller shares: the one reference through which it reaches the
// stitch-pattern processor, and small numeric helpers.
// Thread: the sewing-controller manager's thread; the processor reference is written once, by the
// controller core's constructor, before any of the controller's statecharts runs.
#include <cstdint>

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class CSWCHelper {
public:
    CSWCHelper() = delete;

    // Not owned; null until the controller core sets it.
    static void setUniversalSewingProcessor(USPI::IUniversalSewingProcessor* aProcessor);
    static USPI::IUniversalSewingProcessor* getUniversalSewingProcessor();

    // x to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3, -0.4 -> 0).
    static std::int32_t roundToLong(double aValue);
};

} // namespace SWC
