/*
 * Weights the thread-tension axis by a two-key table over the sideways offset and the stitch
 * length. recalculate and the scale notification share one path, which reads both parameters
 * afresh, so it does not matter which of them changed.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnOffsetX.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

CSwcTTShifterStrategyDependingOnOffsetX::CSwcTTShifterStrategyDependingOnOffsetX(CSwcConfiguration* aConfiguration)
    : ASwcTableDrivenShifter(aConfiguration, kTypeName)
{
}

void CSwcTTShifterStrategyDependingOnOffsetX::recalculate()
{
    notifyScaleChanged(swctension::controlLink(swctension::kSewOffsetX));
}

bool CSwcTTShifterStrategyDependingOnOffsetX::notifyScaleChanged(const PARI::ParameterConstPtr&)
{
    if (swctension::controlLink(swctension::kSewThreadTension).isNull()) {
        return false;
    }
    const PARI::ParameterConstPtr offsetX = swctension::controlLink(swctension::kSewOffsetX);
    const PARI::ParameterConstPtr scaleY = swctension::controlLink(swctension::kSewScaleY);
    // A parameter without a TEMP value leaves its key at 0, and the lookup still takes place.
    double key1 = 0.0;
    double key2 = 0.0;
    if (swctension::hasTempValue(offsetX)) {
        // An offset of -1 gives key 0, an offset of 0 gives 5 and 0.5 gives 7.5. A missing offset
        // therefore uses the same key as -1, not the centre.
        key1 = (swctension::tempValue(offsetX) + 1.0) * 5.0;
    }
    if (swctension::hasTempValue(scaleY)) {
        key2 = swctension::tempValue(scaleY) * swctension::feedYMax();
    }
    // Preset, so that a lookup that writes nothing yields an emphasis of 0.
    double factor = 0.0;
    getCorrespondingThreadTensionValue(key1, key2, factor);
    swctension::traceMaster("CSwcTTShifterStrategyDependingOnOffsetX::notifyScaleChanged");
    swctension::traceMaster("             OffsetX = " + traceNumber(key1));
    swctension::traceMaster("              ScaleY = " + traceNumber(key2));
    swctension::traceMaster(" ThreadTensionOffset = " + traceNumber(factor));
    swctension::tensionAxis()->setEmphasis(static_cast<float>(factor));
    return true;
}

} // namespace SWC
