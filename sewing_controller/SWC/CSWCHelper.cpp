#include "sewing_controller/SWC/CSWCHelper.h"

#include "sewing_controller/SWC/SwcHelperInternals.h"

namespace SWC {

namespace {

USPI::IUniversalSewingProcessor* g_processor = nullptr;

} // namespace

namespace swchelper {

void resetClassWideState()
{
    g_processor = nullptr;
}

} // namespace swchelper

void CSWCHelper::setUniversalSewingProcessor(USPI::IUniversalSewingProcessor* aProcessor)
{
    g_processor = aProcessor;
}

USPI::IUniversalSewingProcessor* CSWCHelper::getUniversalSewingProcessor()
{
    return g_processor;
}

std::int32_t CSWCHelper::roundToLong(double aValue)
{
    return static_cast<std::int32_t>(aValue >= 0.0 ? aValue + 0.5 : aValue - 0.5);
}

} // namespace SWC
