/*
 * Turns a requested tapering length into one that differs from the current link value by at least
 * one step, then writes it to the control link and refreshes the snapshot. Without a processor the
 * request is dropped.
 */
#include "sewing_controller/SWC/operations/in/CInOpPatternTaperingLength.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <algorithm>
#include <cmath>

namespace SWC {

namespace {

constexpr double kDefaultStep = 0.3;
constexpr double kUnchanged = 0.01;

} // namespace

void CInOpPatternTaperingLength::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    // Preset, so 0.3 remains the step if the call below leaves it untouched.
    double step = kDefaultStep;
    // The facade's slot that answers the processor's minimum segment length.
    processor->setCommandCreatorOption(step);
    const PARI::ParameterPtr request = aParameter->clone();
    const PARI::ParameterConstPtr current = inop::link(inop::kSewPatternTaperingLength);
    // Without a current value there is no distance to measure, so the copy is written as
    // requested.
    if (!current.isNull() && swcparam::hasValue(request) && swcparam::hasValue(current)) {
        const double wanted = inop::doubleOf(request, 0.0);
        const double old = inop::doubleOf(current, 0.0);
        double change = std::fabs(wanted - old);
        if (change > kUnchanged) {
            // With old 2.0 and step 0.3, a request of 2.1 becomes 2.3 and one of 1.9 becomes 1.7;
            // 2.5 stays 2.5.
            change = std::max(change, step);
            request->setTempValue(static_cast<float>(wanted < old ? old - change : old + change));
        }
    }
    inop::writeLinkTraced(request);
    refreshSnapShot(-1);
}

} // namespace SWC
